// What the main window's splitting and bookmark dialogs call on the window that
// opens them: its player and the sentence list and status it redraws after new breaks.
#pragma once

#include <vector>

class QWidget;

namespace player {
class PlayerCore;
struct PlayerState;
}  // namespace player

class SentenceDialogHost {
public:
    // The window the dialogs stand over.
    virtual QWidget* dialogParent() = 0;
    virtual player::PlayerCore& core() = 0;
    virtual player::PlayerState& state() = 0;
    // Breaks found at silences replace the medium's breaks; sentence 0 becomes current.
    virtual void applyAutoSplit(const std::vector<int>& starts) = 0;
    // The breaks or bookmarks changed: unsaved, the save item enabled.
    virtual void breaksChanged() = 0;
    // The hidden sentence list's current row.
    virtual void SetLsSentence(int n) = 0;
    // "当前句子：n/m".
    virtual void showCurrentSentenceNumber() = 0;

protected:
    ~SentenceDialogHost() = default;
};
