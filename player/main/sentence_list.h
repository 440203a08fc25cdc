// The main window's hidden sentence list lsSentence as a model: one entry per
// sentence of the store of record ("3)2.5s": number, length in seconds and
// tenths), its selection standing for the current sentence. Selecting an entry
// by code runs the click handler unless the window's guard is set.
#pragma once

#include <QStringList>

#include <functional>

namespace player {
struct PlayerState;
}

class SentenceList {
public:
    // FillSentenceList: rebuilds the entries from the store of record; no selection.
    void fill(const player::PlayerState& state);
    void clear();
    const QStringList& entries() const { return entries_; }
    int currentIndex() const { return current_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Selects entry n (ignored outside the list); a change of selection calls the handler.
    void select(int n);
    void setClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }

private:
    QStringList entries_;
    int current_ = -1;
    bool enabled_ = false;
    std::function<void()> onClick_;
};
