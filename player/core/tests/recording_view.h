// A PlayerView that records what the core tells a window: button states,
// labels (with the number of writes), visible items, repaints, beeps, messages.
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

#include "player/core/player_view.h"

namespace player::test {

// Stands in for a window: calls from the core land in maps, counters and lists that a test reads
// back. Item, wave, repaint, tape head and segment line calls are also passed to a second view
// when one is set; buttons, labels, status, sentences, beeps and messages stay here.
class RecordingView : public PlayerView {
public:
    // Tags the window has; enabling another tag changes nothing.
    explicit RecordingView(QStringList tags = {}) {
        // The keys entered here are the full set of known tags, since enableButton() only looks
        // tags up and never adds one.
        for (const QString& tag : tags) buttons[tag] = false;
    }

    void enableButton(const QString& tag, bool enabled) override {
        if (auto it = buttons.find(tag); it != buttons.end()) it->second = enabled;
    }
    bool isButtonEnabled(const QString& tag) const override {
        auto it = buttons.find(tag);
        // An unknown tag reads as disabled, so a misspelt tag would satisfy a test that expects a
        // disabled button.
        return it != buttons.end() && it->second;
    }
    void setLabel(PlayerLabel which, const QString& text) override {
        labels[which] = text;
        // Writing the same text again still counts, which lets a test notice needless label
        // updates.
        ++labelWrites[which];
    }
    QString label(PlayerLabel which) const override {
        auto it = labels.find(which);
        return it == labels.end() ? QString() : it->second;
    }
    void showItem(PlayerItem item, bool visible) override {
        items[item] = visible;
        // The second view is not owned: it must outlive the calls or be reset to null first.
        if (also) also->showItem(item, visible);
    }
    bool shown(PlayerItem item) const {
        auto it = items.find(item);
        return it != items.end() && it->second;
    }
    void enableWaveWindow(bool enabled, bool waveOnly) override {
        waveEnabled = enabled;
        // A waveOnly call leaves wholeEnabled as it was: (true, false) followed by (false, true)
        // ends with waveEnabled false and wholeEnabled true.
        if (!waveOnly) wholeEnabled = enabled;
        if (also) also->enableWaveWindow(enabled, waveOnly);
    }
    void repaint(PlayerPane pane) override {
        ++repaints[pane];
        if (also) also->repaint(pane);
    }
    void tapeHeadMoved(int positionMs) override {
        tapeHead = positionMs;
        if (also) also->tapeHeadMoved(positionMs);
    }
    void segmentLinesMoved() override {
        if (also) also->segmentLinesMoved();
    }
    void statusApplied(int status) override { statuses.push_back(status); }
    // Order and repeats are kept, so a test can clear the list, play, and compare it with {1, 2,
    // 3}.
    void currentSentenceChanged(int sentence) override { sentences.push_back(sentence); }
    void previewEnded() override { ++previewsEnded; }
    void beep() override { ++beeps; }
    void message(const QString& text) override { messages << text; }

    std::map<QString, bool> buttons;
    std::map<PlayerLabel, QString> labels;
    std::map<PlayerLabel, int> labelWrites;
    std::map<PlayerItem, bool> items;
    std::map<PlayerPane, int> repaints;
    bool waveEnabled = false, wholeEnabled = false;
    // Stays -1 until the first tapeHeadMoved(), which tells "never moved" from a move to 0.
    int tapeHead = -1;
    std::vector<int> statuses, sentences;
    int previewsEnded = 0, beeps = 0;
    QStringList messages;
    // The drawing calls go on to this view too (the widgets under test).
    PlayerView* also = nullptr;
};

// The main window's image buttons and its sentence list.
inline QStringList mainWindowTags() {
    // The strings must match the core's tags exactly; a button left out here reads as disabled
    // whatever the core does.
    return {"btOpenFile",     "btCloseFile",   "btPlay",           "btAutoRepeat", "btRepeatSentence",
            "btPlaySentence", "btPrev",        "btNext",           "btABRepeatA",  "btABRepeatB",
            "btStop",         "btPause",       "btDigest",         "btLarger",     "btSmaller",
            "btFastBackward", "btFastForward", "btManageSentence", "btSeperate",   "btRecordMic",
            "btContrastWave", "lsSentence"};
}

}  // namespace player::test
