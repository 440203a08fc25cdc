// Editing the current sentence from the lesson text: the comment editor and the
// rewrite of the panes after an edit.
#include "player/panes/lesson_text.h"

#include <QPlainTextEdit>

#include "platform/codepage.h"
#include "player/core/player_core.h"
#include "player/panes/css_colour.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/windows/modal.h"

namespace panes {

using platform::web::WebPane;
namespace pellow = bindings::pellow;

// --- Editing the current sentence -----------------------------------------------------------

void LessonText::EditCurComment() {
    player::PlayerCore& core = host_.core();
    // The comment is read from the book rather than from the pane, so the editor works even when
    // the layout has no comment pane.
    const QString comment =
        pellow::bcSentence_GetComment(state_.m_hBook, core.GetSentenceNoInAll(core.state().g_nCurSentenceNo));
    QWidget* window = panes_.window();
    AddCommentForm dialog(window);
    dialog.SetModiMode(AddCommentForm::kCommentMode);
    // The dialog hands its result to this object as a SentenceEditReceiver, which leads to
    // ModifyCurSentence.
    dialog.SetCallingForm(this);
    dialog.move(window->pos());
    dialog.teComment->setPlainText(comment);
    // An empty comment leaves nothing to delete.
    if (comment.isEmpty()) dialog.HideDeleteButton();
    // The dialog lives on the stack, so the call has to last until it is closed.
    vtrmain::runModal(&dialog);
}

void LessonText::ModifyCurSentence(const std::optional<QString>& english,
                                   const std::optional<QString>& chinese,
                                   const std::optional<QString>& comment, bool modiEnglish, bool modiChinese,
                                   bool modiComment) {
    // The book is written first and the panes afterwards, because the English and comment markup
    // is made again from the stored record. Each pane is then handled on its own, and one that is
    // absent is skipped.
    player::PlayerCore& core = host_.core();
    const int n = core.state().g_nCurSentenceNo;
    const int record = core.GetSentenceNoInAll(n);
    const QString number = QString::number(n);
    // A comment is kept without blanks, tabs and line ends at its end.
    std::optional<QString> kept = comment;
    if (kept) {
        // "note \r\n" becomes "note", and a comment of blanks alone becomes empty, which is
        // treated below as a removal. Blanks at the start stay, and an absent comment stays
        // absent.
        qsizetype end = kept->size();
        while (end > 0 && QStringView(u" \t\r\n").contains((*kept)[end - 1])) --end;
        kept->truncate(end);
    }
    pellow::bcSentence_Modify(state_.m_hBook, record, english, chinese, kept);

    WebPane* englishPane = panes_.englishPane();
    if (modiEnglish && englishPane) {
        const QString inner = pellow::bcSentence_MakeEHtml(
            state_.m_hBook, record, n, comFunctions::SwapRedBlue(vtrmain::g_nEnglishColor),
            comFunctions::SwapRedBlue(vtrmain::g_nKeywordColor), true, true, true);
        englishPane->setElements({{"ste" + number, "innerHTML", inner}});
        // The word looks are read back from the new markup so that they match the page. The inner
        // markup lacks its sentence label, so one is put around it for the parser to file the
        // words under n. The check keeps a sentence without an entry from gaining one.
        if (hasEnglishSentence(n))
            words_[n] = sentenceWordsOf(platform::codepage::utf8ToAnsi(
                ("<label id=ste" + number + ">" + inner + "</label>").toStdString()))[n];
    }
    WebPane* chinesePane = panes_.chinesePane();
    // Set as text, not markup, so characters such as < appear as typed.
    if (modiChinese && chinese && chinesePane)
        chinesePane->setElements({{"stc" + number, "textContent", *chinese}});
    WebPane* commentPane = panes_.commentPane();
    if (!modiComment || !kept || !commentPane) return;
    const QString target = "stz" + number;
    // The old text tells three cases apart: no element, an empty comment and a filled one. It must
    // be read before the pane is changed.
    const QVariant before = commentPane->evaluateKit("cvnKit.textOf('" + target + "')");
    if (!before.isValid() || before.isNull()) return;  // no such element
    const bool wasEmpty = before.toString().isEmpty();
    if (kept->isEmpty()) {
        commentPane->setElements({{target, "textContent", ""}});
        // The line break with id br and the number goes along with the text, or an empty line
        // would remain. A comment that was already empty is taken to have none.
        if (!wasEmpty) commentPane->setElements({{"br" + number, "remove", ""}});
        return;
    }
    const QString inner = pellow::bcSentence_MakeCommentHtml(
        state_.m_hBook, record, n, comFunctions::SwapRedBlue(vtrmain::g_nCommentColor), true);
    commentPane->setElements({{target, "innerHTML", inner}});
    // A comment that had text before already has its break, and a second would add an empty line.
    if (!wasEmpty) return;
    // A new comment gets its line break and the current sentence's colour, and is shown.
    commentPane->setElements({{target, "afterHTML", "<br id=br" + number + ">"},
                              {target, "style.color", cssColour(vtrmain::g_nCurSentenceColor)}});
    scrollIntoView(FrameId::Comment, target);
}

}  // namespace panes
