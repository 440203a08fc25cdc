/*
 * Turns the dialogs library's window messages into calls on a player window, and stores the
 * notebook's position as two user settings. The switch unpacks the integer parameters and drops
 * the procedures' own return values.
 */
#include "ui/windows/playerwindow.h"

#include "ui/core/user_settings.h"

namespace vtrmain {

void saveNotebookPlace(int left, int top) {
    SaveUserSettingInt("NotebookFormLeft", left);
    SaveUserSettingInt("NotebookFormTop", top);
}

platform::ui::MessageResult PlayerWndProc(PlayerWindowProcedures& window, unsigned message,
                                          platform::ui::MessageParam wParam,
                                          platform::ui::MessageParam lParam,
                                          const PreviousProcedure& previous) {
    switch (message) {
        case MSG_MAKE_NEWWORD_NOTE:
            window.MakeNewwordNote();
            return 0;
        case MSG_NOTEBOOK_FORM_UNLOAD:
            // The left edge travels in wParam and the top in lParam.
            window.NotebookFormUnload(static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case MSG_SHOW_WORD_SRC:
            window.ShowWordSrc(static_cast<int>(wParam));
            return 0;
        case MSG_SAVE_WORD_MEAN:
            window.SaveWordMean();
            return 0;
        default:
            // An empty previous procedure is allowed and gives 0, the same result as a handled
            // message.
            return previous ? previous(message, wParam, lParam) : 0;
    }
}

}  // namespace vtrmain
