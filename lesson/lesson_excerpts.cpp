/*
 * Keeps the current sentence as a named review segment or hands it, with its sound clip, to the
 * sibling product. The excerpt button opens a naming dialog that receives this object and can
 * answer through DigestSeg or DigestToPellow. Both built-in routes first make sure that the
 * current entry has sound, then turn its number in the lesson into the book's record number to
 * fetch the texts. The core supplies state and times, and the lesson text the book slot.
 */
#include "lesson/lesson_excerpts.h"

#include <QFileInfo>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <system_error>

#include "lesson/lesson_page_text.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "player/core/player_core.h"
#include "player/window/excerpt_reminders.h"
#include "player/window/excerpts.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/core/unwritten_file.h"
#include "ui/handoff/sentence_product.h"
#include "ui/windows/modal.h"

namespace lesson {

namespace {

using platform::msg;

bool asks(const QString& text, QWidget* parent) {
    return platform::ui::messageBox(text, vtrmain::g_szAppTitle, platform::ui::MessageButtons::YesNo,
                                    parent) == platform::ui::kAnswerYes;
}

}  // namespace

LessonExcerpts::LessonExcerpts(QWidget& window, player::PlayerCore& core,
                               std::function<LessonPageText&()> lesson,
                               std::function<void(const QString&)> tell)
    : window_(window), core_(core), lesson_(std::move(lesson)), tell_(std::move(tell)) {}

// A hand-off set by the window replaces the built-in one completely, including its checks for the
// installed product and for sound.
void LessonExcerpts::DigestToPellow() {
    if (handOff_)
        handOff_();
    else
        handSentenceWithSound();
}

void LessonExcerpts::btDigest_Click() {
    const player::PlayerState& s = core_.state();
    // The lesson's title (its title record's text), else the book's name.
    const LessonPageText& l = lesson_();
    // Entry 0 of the lesson holds the title, so its record number in the whole book is looked up
    // first. The fallback drops the folder and the last suffix: "a.b.txt" gives "a.b".
    const QString title =
        l.state().m_bLessonTitleFound
            ? bindings::pellow::bcSentence_GetChinese(l.state().m_hBook, core_.GetSentenceNoInAll(0))
            : QFileInfo(l.state().m_szBookFile).completeBaseName();
    // Entries count from 0 and the learner's numbers from 1, so entry 4 proposes "title - 5".
    const QString name = title + " - " + QString::number(s.g_nCurSentenceNo + 1);
    // Copied before the dialog because s refers to the live state. Both presses of the pause
    // button depend on this one value, so a change of state meanwhile can't leave them unpaired.
    const bool idle = s.g_nPlayerStatus == player::kStatusIdle;
    if (!idle) core_.btPause_Click();
    player::NewSaveSegForm dialog(*this, name, false, &window_);
    vtrmain::runModal(&dialog);
    if (!idle) core_.btPause_Click();
}

bool LessonExcerpts::currentEntryHasSound(const QString& refusal) {
    const int n = core_.state().g_nCurSentenceNo;
    // The sign is tested first, so that a negative number, meaning no current entry, never reaches
    // hasSound.
    if (n >= 0 && core_.breaks().hasSound(n)) return true;
    tell_(refusal);
    return false;
}

void LessonExcerpts::DigestSeg(const QString& name) {
    // A sentence without sound (a title, none current) has no clip to cut.
    if (!currentEntryHasSound(msg("当前句子没有声音，无法摘录"))) return;
    // Answering no leaves the existing segment untouched, since nothing has been written yet.
    if (QFileInfo::exists(QString::fromStdString(player::segmentFile(name, ".seg").string())) &&
        !asks(msg("叫这个名字的摘录段已存在，覆盖吗？"), &window_))
        return;
    const player::PlayerState& s = core_.state();
    const int record = core_.GetSentenceNoInAll(s.g_nCurSentenceNo);
    // Holds the path of a file that could not be written; empty means that the whole excerpt was
    // kept. It is declared outside the block so that the busy cursor is gone before any message
    // opens.
    std::optional<std::filesystem::path> unwritten;
    {
        platform::ui::BusyCursor busy;
        unwritten = player::writeWholeExcerpt(
            name, s.g_szMediaFile, player::currentExcerptSpan(core_),
            bindings::pellow::bcSentence_GetPureEnglish(lesson_().state().m_hBook, record) + "\r\n" +
                bindings::pellow::bcSentence_GetChinese(lesson_().state().m_hBook, record));
    }
    // Nothing was kept to review.
    if (unwritten) {
        tell_(unwrittenFileMessage(msg("摘录段"), *unwritten));
        return;
    }
    player::remindOfReview("CorvaneRevlow", &window_);
}

void LessonExcerpts::handSentenceWithSound() {
    const QString folder = comFunctions::GetSentenceProductInstallPath();
    if (folder.isEmpty()) {
        tell_(msg("您没有安装《Pellow》软件，无法摘录"));
        return;
    }
    if (!currentEntryHasSound(msg("当前句子没有声音，无法摘录到《Pellow》软件"))) return;
    const player::PlayerState& s = core_.state();
    const int n = s.g_nCurSentenceNo;
    const int slot = lesson_().state().m_hBook, record = core_.GetSentenceNoInAll(n);
    // No clip name means that the hand-off isn't tried at all: the result below becomes Stopped.
    const auto clip = player::clipNameFor(bindings::pellow::bcSentence_GetPureEnglish(slot, record));
    const std::filesystem::path install = comFunctions::NativePath(folder);
    namespace product = sentenceproduct;
    const product::HandOffText handed{bindings::pellow::bcSentence_GetMiddleEnglish(slot, record),
                                      bindings::pellow::bcSentence_GetChinese(slot, record),
                                      bindings::pellow::bcSentence_GetComment(slot, record), false};
    // The sentence's clip goes beside the product before it starts; without one nothing is handed on.
    const product::HandOffResult result =
        !clip ? product::HandOffResult::Stopped : product::handOff(install, handed, [&] {
            platform::ui::BusyCursor busy;
            // An error in making the folder isn't reported here; the success of the clip itself
            // decides the outcome.
            std::error_code ignored;
            std::filesystem::create_directories(install / "usersnd", ignored);
            const QString base = QString::fromStdString((install / "usersnd").string()) + "/" + *clip;
            // The two calls report success differently: extraction by 0, encoding by 1. The
            // defaults -1 and 0 turn a call without a result into a failure, and encoding is tried
            // only after a successful extraction, because it reads the WAV file just made.
            return bindings::hxcomm::vcExtractMp3ToWav(s.g_szMediaFile, base + ".wav",
                                                       core_.GetSentenceStartPos(n),
                                                       core_.GetSentenceEndPos(n))
                           .value_or(-1) == 0 &&
                   bindings::hxcomm::vcEncodeWavToMp3(base + ".wav", base + ".mp3", 96).value_or(0) == 1;
        });
    if (result != product::HandOffResult::Started) {
        // A result without a message of its own gets the general one, so a failure is always told.
        const QString why = product::handOffMessage(result, install);
        tell_(why.isEmpty() ? msg("句子没有能够摘录到《Pellow》软件。") : why);
        return;
    }
    player::remindOfSoundFolder(folder, &window_);
}

}  // namespace lesson
