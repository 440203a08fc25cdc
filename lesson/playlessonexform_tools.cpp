// The lesson player's smaller launchers: the current sentence's comment editor
// and the tools menu.
#include <QCursor>

#include "lesson/playlessonexform.h"
#include "ui/core/globals.h"
#include "ui/windows/menuform.h"

namespace lesson {

void PlayLessonExForm::EditCurSentenceComment() {
    lesson_->EditCurComment();
}

// --- Tools menu ------------------------------------------------------------------------

void PlayLessonExForm::btTools_click() {
    MenuForm* menus = vtrmain::g_menuForm;
    if (!menus) return;
    menus->SetCallingForm(this);
    for (QAction* item : {menus->muSearch, menus->muPrint, menus->muZoomFont}) item->setVisible(true);
    menus->muLarger->setEnabled(isButtonEnabled("btLarger"));
    menus->muSmaller->setEnabled(isButtonEnabled("btSmaller"));
    menus->muTools->popup(QCursor::pos());
}

}  // namespace lesson
