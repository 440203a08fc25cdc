/*
 * Lays out sentence panes in a scrolling area, asks the learner short questions, and links clicks
 * on words to the pop-up dictionary. A click is hit-tested into a packed number, which is unpacked
 * into a ClickedWord and kept by the form. The dictionary's later window messages are then applied
 * to that remembered word, so it must still belong to the record passed in.
 */
#include "practice_form_parts.h"

#include <QCursor>
#include <QMenu>

#include "base_form.h"
#include "host_messages.h"
#include "library_state.h"
#include "platform/codepage.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/skinnedwindow.h"
#include "popup_exports.h"
#include "practice_settings.h"
#include "sentence_display.h"
#include "shared_services.h"

namespace lexpad {

// The outer widget clips, the inner one slides beneath it, and the bar sits beside them on the
// form. Qt parentage owns all three. The slot captures this, so the area must stay at one address
// while the bar can change value.
SentenceArea::SentenceArea(QWidget* form, QRect visible, int innerLeft, int innerWidth, QColor colour,
                           QRect scrollBar) {
    outer = new QWidget(form);
    outer->setObjectName("pnBigBack");
    outer->setGeometry(visible);
    outer->setAutoFillBackground(true);
    QPalette p = outer->palette();
    p.setColor(QPalette::Window, colour);
    outer->setPalette(p);
    inner = new QWidget(outer);
    inner->setObjectName("pnBackground");
    inner->setGeometry(innerLeft, 0, innerWidth, visible.height());
    inner->setAutoFillBackground(true);
    inner->setPalette(p);
    scroll = new QScrollBar(Qt::Vertical, form);
    scroll->setObjectName("vsScroll");
    scroll->setGeometry(scrollBar);
    scroll->setSingleStep(1);
    scroll->setPageStep(2);
    scroll->hide();
    QObject::connect(scroll, &QScrollBar::valueChanged, inner,
                     [this](int v) { inner->move(inner->x(), -30 * v); });
}

// Goes back to the top first, as the old offset may not suit the new heights. A pane of height 0
// still gets one pixel but takes no room, so the next one starts at the same top.
void SentenceArea::stack(const std::vector<std::pair<QWidget*, int>>& panes, int extra) {
    scrollTo(0);
    int top = 0;
    for (auto [pane, height] : panes) {
        pane->setGeometry(0, top, inner->width(), std::max(1, height));
        top += height;
    }
    inner->resize(inner->width(), std::max(outer->height(), top + extra));
    // The extra step covers the remainder of the division: 100 pixels too many give a range of 0
    // to 4, and step 4 shifts the content by 120, enough to show its end.
    const int over = top + extra - outer->height();
    if (over > 0) {
        scroll->setRange(0, over / 30 + 1);
        scroll->show();
    } else {
        scroll->hide();
    }
}

// The bar signals only a changed value, so the move is made here as well. The bar clamps its value
// but the move does not, so step must lie within the range.
void SentenceArea::scrollTo(int step) {
    scroll->setValue(step);
    inner->move(inner->x(), -30 * step);
}

// One step per call whatever the size of delta; a negative one goes down, and the bar stops at its
// ends.
void SentenceArea::wheel(int delta) {
    if (!scroll->isVisible()) return;
    scroll->setValue(scroll->value() + (delta < 0 ? 1 : -1));
}

void practiceMessage(const char* text) {
    ShowMessageText(platform::codepage::utf8ToAnsi(text));
}

bool practiceQuestion(QWidget* owner, const QString& title, const QString& text) {
    return platform::ui::messageBox(text, title, platform::ui::MessageButtons::YesNo, owner) ==
           platform::ui::kAnswerYes;
}

// The action is copied for the two press handlers and moved into the last, so the mnemonic must
// stay last.
void chooseByCaption(QWidget* picture, QLabel* caption, std::function<void()> action) {
    TBaseForm::onPress(picture, action);
    TBaseForm::onPress(caption, action);
    caption->setBuddy(picture);
    TBaseForm::onMnemonic(caption, std::move(action));
}

// Yes keeps the question coming; any other answer stores 0, and later calls return without asking.
void askUnlessSwitchedOff(QWidget* owner, const char* title, const char* key, const char* text) {
    if (readPracticeNumber(key, 1) == 0) return;
    if (!practiceQuestion(owner, QString::fromUtf8(title), QString::fromUtf8(text)))
        writePracticeNumber(key, 0);
}

// Blocks until the menu closes. Dismissing it yields a null action, which matches no entry, hence
// -1.
int popUpMenu(QWidget* owner, const std::vector<QString>& items) {
    QMenu menu(owner);
    std::vector<QAction*> actions;
    for (const QString& item : items) actions.push_back(menu.addAction(item));
    QAction* chosen = menu.exec(QCursor::pos());
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i] == chosen) return static_cast<int>(i);
    return -1;
}

// The hit number holds two 16-bit halves: 0x20005 gives 2 and 5. A negative one means no word was
// hit.
ClickedWord wordAt(SentencePane* pane, QPoint at, int testFlags) {
    const int hit = pane->hitTest(at, testFlags);
    if (hit < 0) return {};
    return ClickedWord{hit >> 16, hit & 0xFFFF};
}

// Sets clicked only on a hit, so a miss keeps the earlier word for handleDictionaryAnswer.
bool popUpDictionaryAt(QWidget* form, SentencePane* pane, QPoint at, int testFlags, ClickedWord& clicked) {
    QRect box;
    const int hit = pane->hitTest(at, testFlags, &box);
    if (hit < 0 || !pane->record) return false;
    clicked = ClickedWord{hit >> 16, hit & 0xFFFF};
    const std::string word = hitWord(*pane->record, hit);
    // Held in a local so that its c_str pointer stays valid throughout the call below; an empty
    // meaning is passed as null.
    const std::string own = pane->record->FindWordMean(word);
    const QPoint screen = pane->mapToGlobal(box.topLeft());
    const auto* window = dynamic_cast<platform::ui::SkinnedWindow*>(form);
    bcEcDict_PopSearchWnd(window ? window->handle() : 0, libraryState().dictionarySlot, word.c_str(),
                          screen.x(), screen.y(), box.width(), box.height(),
                          own.empty() ? nullptr : own.c_str(), 1, 1);
    return true;
}

// True means the message was one of these two, even if nothing changed. Only a saved word can
// repaint the pane.
bool handleDictionaryAnswer(unsigned message, CSentence& record, int sentenceNumber,
                            const ClickedWord& clicked, SentencePane* pane, NotebookSource source,
                            bool setsChangedFlag) {
    if (message == MSG_MAKE_NEWWORD_NOTE) {
        if (handleWordSaved(record, sentenceNumber, clicked, source, setsChangedFlag)) pane->update();
        return true;
    }
    if (message == MSG_SAVE_WORD_MEAN) {
        handleMeaningSaved(record, sentenceNumber, setsChangedFlag);
        return true;
    }
    return false;
}

}  // namespace lexpad
