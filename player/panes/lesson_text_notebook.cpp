// The notebook from the lesson text: the sibling vocabulary product, the notebook
// new words go to, the pop-up word saved and its sentence made current.
#include "player/panes/lesson_text.h"

#include <QFileInfo>

#include "platform/paths.h"
#include "platform/utf8_text.h"
#include "player/core/player_core.h"
#include "player/panes/vocabulary_product.h"
#include "ui/bindings/lexpad2013.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"

namespace panes {

using platform::msg;
using platform::web::WebPane;
namespace pellow = bindings::pellow;

// --- Notebook -------------------------------------------------------------

void LessonText::GetTamrikUserName() {
    // The user name in the application settings decides which user folder is looked up; without an
    // entry the default user is taken. FillNotebookList reads the presence flag set here, so this
    // has to run first.
    const VocabularyProduct product =
        findVocabularyProduct(platform::paths::programFolder(),
                              GetAppSetting("tamrik2003", "user", "name", kDefaultVocabularyUser));
    state_.g_bTamrikPresent = product.present ? -1 : 0;
    state_.g_szTamrikUserFolder = product.userFolder;
}

void LessonText::FillNotebookList() {
    // Each case remembers its current notebook under its own key. A missing entry, or one that is
    // no number, gives notebook 0.
    const QString key = state_.g_bTamrikPresent ? "TamrikCurSaveNoteBook" : "QbCurSaveNoteBook";
    state_.g_nCurSaveNotebook = GetUserSetting(key, "0").toInt();
}

// Works on the dictionary's saved word and the pop-up word's position in the lesson. The result is
// 0 on every path, so it does not tell whether the word was stored.
int LessonText::MakeNewwordNote() {
    const auto saved = bindings::lexpad::bcDictDll_GetSavedWord();
    if (!saved) return 0;
    player::PlayerCore& core = host_.core();
    const int n = state_.m_nPopWordSentenceNo;
    const int record = core.GetSentenceNoInAll(n);
    // With a book file "a.bok" and record 12 the source text is "#|a.bok|12". ShowWordSrc takes
    // such a record number and turns it back into a sentence of the lesson.
    const QString source = "#|" + QFileInfo(state_.m_szBookFile).fileName() + "|" + QString::number(record);
    const QByteArray example = pellow::bcSentence_GetSentenceAsWordSample(state_.m_hBook, record);
    const QString index = "notebook/" + vtrmain::g_szNotebookName;
    // The notebook tells a word it could not store; such a word is not marked as a
    // new word either. A stored word adds an entry to the notebook's index.
    const qint64 entriesBefore = QFileInfo(index).size();
    bindings::lexpad::bcNote_AddWord(index, index + ".lib", *saved, source,
                                     bindings::fromAnsi(example.constData()), -1);
    // Success is judged by the growth of the index file. A missing file has size 0, so the first
    // word of a new notebook also counts as growth. The size is read through a new QFileInfo,
    // because an existing object may hold the old value.
    if (QFileInfo(index).size() <= entriesBefore) return 0;
    if (n >= 0 && state_.m_nPopWordIndex >= 0) {
        const auto marked =
            pellow::bcSentence_SetNewwordByNo(state_.m_hBook, record, state_.m_nPopWordIndex,
                                              static_cast<int>(state_.m_szPopWordText.size()), -1);
        const QString target = wordTarget(n, state_.m_nPopWordIndex);
        // No answer from the book counts as not marked, so the word is then shown without
        // underline and bold.
        const bool on = marked.value_or(false);
        for (WebPane* pane : {panes_.englishPane(), panes_.pane(FrameId::CurESentence)})
            if (pane)
                pane->setElements({{target, "style.textDecoration", on ? "underline" : "none"},
                                   {target, "style.fontWeight", on ? "bold" : "normal"}});
        // The stored look has to follow the page, or ShowAllNewWords and HideESentence would still
        // go by the look from loading. The index is checked because the list may lack this word.
        auto it = words_.find(n);
        if (it != words_.end() && state_.m_nPopWordIndex < static_cast<int>(it->second.size()))
            it->second[static_cast<std::size_t>(state_.m_nPopWordIndex)].decoration =
                on ? "underline" : "none";
    }
    return 0;
}

// Without a saved word, or with a negative sentence number, the book is left unchanged; the result
// is 0 either way.
int LessonText::SaveWordMean() {
    const auto saved = bindings::lexpad::bcDictDll_GetSavedWord();
    if (saved && state_.m_nPopWordSentenceNo >= 0)
        pellow::bcSentence_SetAWordMean(state_.m_hBook,
                                        host_.core().GetSentenceNoInAll(state_.m_nPopWordSentenceNo),
                                        saved->word, saved->meaning);
    return 0;
}

int LessonText::ShowWordSrc(int record) {
    player::PlayerCore& core = host_.core();
    // Record numbers count through the whole book, sentence numbers from the start of the lesson.
    // If sentence 0 is record 40, record 43 becomes sentence 3. A record before the lesson gives a
    // negative n, which the range check has to turn away.
    const int n = record - core.GetSentenceNoInAll(0);
    // Only a sentence of the window's range with sound may become current.
    if (!inSentenceRange(n)) return 0;
    if (!core.breaks().hasSound(n)) {
        core.view().message(msg("该单词所在的句子编号是 ") + QString::number(n) +
                            msg("但是该句子没有声音，不能成为当前句。"));
        return 0;
    }
    // Playback is stopped before the current sentence changes.
    core.btStop_Click();
    core.btStop_Click();
    core.SetCurSentenceEx(n);
    return 0;
}

}  // namespace panes
