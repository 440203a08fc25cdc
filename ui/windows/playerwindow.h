// The procedures that each player window offers for the dialogs library's
// messages, and the routing of those messages (the player window procedures).
#pragma once

#include <functional>

#include "platform/ui/messages.h"

class PlayerWindowProcedures {
public:
    virtual ~PlayerWindowProcedures() = default;
    virtual int MakeNewwordNote() = 0;
    virtual int NotebookFormUnload(int left, int top) = 0;
    virtual int ShowWordSrc(int bookSentenceNo) = 0;
    virtual int SaveWordMean() = 0;
};

namespace vtrmain {

// Messages of the dialogs library to a player window.
inline constexpr unsigned MSG_MAKE_NEWWORD_NOTE = 2259;
inline constexpr unsigned MSG_NOTEBOOK_FORM_UNLOAD = 2260;
inline constexpr unsigned MSG_SHOW_WORD_SRC = 2261;
inline constexpr unsigned MSG_MATCH_WITH_SRC = 2262;
inline constexpr unsigned MSG_SAVE_WORD_MEAN = 2263;
inline constexpr unsigned MSG_WORD_SOUND_PLAYED = 2302;

using PreviousProcedure = std::function<platform::ui::MessageResult(unsigned, platform::ui::MessageParam,
                                                                    platform::ui::MessageParam)>;

// Keeps where the notebook was when it closed, for its next opening.
void saveNotebookPlace(int left, int top);

// Routes 2259, 2260, 2261 and 2263 to the window's procedures (result 0) and
// passes everything else, 2262 and 2302 included, to the previous procedure.
platform::ui::MessageResult PlayerWndProc(PlayerWindowProcedures& window, unsigned message,
                                          platform::ui::MessageParam wParam,
                                          platform::ui::MessageParam lParam,
                                          const PreviousProcedure& previous);

// The three windows route alike; dropped files reach the main window as drop events.
inline platform::ui::MessageResult MainWndProc(PlayerWindowProcedures& w, unsigned m,
                                               platform::ui::MessageParam wp, platform::ui::MessageParam lp,
                                               const PreviousProcedure& previous) {
    return PlayerWndProc(w, m, wp, lp, previous);
}
inline platform::ui::MessageResult LessonWndProc(PlayerWindowProcedures& w, unsigned m,
                                                 platform::ui::MessageParam wp, platform::ui::MessageParam lp,
                                                 const PreviousProcedure& previous) {
    return PlayerWndProc(w, m, wp, lp, previous);
}
inline platform::ui::MessageResult VideoSrtWndProc(PlayerWindowProcedures& w, unsigned m,
                                                   platform::ui::MessageParam wp,
                                                   platform::ui::MessageParam lp,
                                                   const PreviousProcedure& previous) {
    return PlayerWndProc(w, m, wp, lp, previous);
}

}  // namespace vtrmain
