/*
 * Runs the main window's two ways of excerpting: into a segment of its own, or into the sibling
 * sentence product. btDigest_Click proposes a name and opens the save dialog, and DigestSeg writes
 * the excerpt under the name it is given. DigestToPellow hands over the selected English text and,
 * for an MP3, a clip of the sound. Both take their span from currentExcerptSpan and report
 * problems to the user through tell_.
 */
#include "player/main/main_excerpts.h"

#include <QFileInfo>

#include <filesystem>
#include <optional>

#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "platform/web/webpane.h"
#include "player/core/player_core.h"
#include "player/panes/lesson_panes.h"
#include "player/window/excerpt_reminders.h"
#include "player/window/excerpts.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/core/unwritten_file.h"
#include "ui/handoff/sentence_product.h"
#include "ui/windows/modal.h"

namespace player {

namespace {

using platform::msg;

}  // namespace

// window, core and script are held by reference, so they must outlive this object.
MainWindowExcerpts::MainWindowExcerpts(QWidget& window, PlayerCore& core, panes::LessonPanes& script,
                                       std::function<void(const QString&)> tell)
    : window_(window), core_(core), script_(script), tell_(std::move(tell)) {}

void MainWindowExcerpts::btDigest_Click() {
    PlayerState& s = core_.state();
    const QString name = QFileInfo(s.g_szMediaFile).fileName() + " - " + QString::number(s.g_nCurSentenceNo);
    // Read once, before the dialog, so that the btPause_Click calls around it are made both or not
    // at all. The name proposed looks like "lesson.mp3 - 12".
    const bool idle = s.g_nPlayerStatus == kStatusIdle;
    if (idle && s.g_nSentenceCount <= 1) {
        tell_(msg("声音文件没有分句子，不能摘录"));
        return;
    }
    if (!idle) core_.btPause_Click();
    NewSaveSegForm dialog(*this, name, s.g_nFileType != kTypeMp3, &window_);
    vtrmain::runModal(&dialog);
    if (!idle) core_.btPause_Click();
}

// The overwrite question comes before any write, so any answer but yes leaves the old excerpt as
// it was. It looks for the .seg file alone; a lone .txt does not raise it.
void MainWindowExcerpts::DigestSeg(const QString& name) {
    if (QFileInfo::exists(QString::fromStdString(segmentFile(name, ".seg").string())) &&
        platform::ui::messageBox(msg("叫这个名字的摘录段已存在，覆盖吗？"), vtrmain::g_szAppTitle,
                                 platform::ui::MessageButtons::YesNo, &window_) != platform::ui::kAnswerYes)
        return;
    std::optional<std::filesystem::path> unwritten;
    {
        // The inner block ends the busy cursor's life before a message or the review reminder can
        // appear.
        platform::ui::BusyCursor busy;
        unwritten =
            writeWholeExcerpt(name, core_.state().g_szMediaFile, currentExcerptSpan(core_),
                              script_.englishPane() ? script_.englishPane()->selectedText() : QString());
    }
    // Nothing was kept to review.
    if (unwritten) return tell_(unwrittenFileMessage(msg("摘录段"), *unwritten));
    remindOfReview("Corvanedov", &window_);
}

void MainWindowExcerpts::DigestToPellow() {
    const QString folder = comFunctions::GetSentenceProductInstallPath();
    if (folder.isEmpty()) {
        tell_(msg("您没有安装《Pellow》软件，无法摘录"));
        return;
    }
    remindOfSoundFolder(folder, &window_);
    const QString selected =
        (script_.englishPane() ? script_.englishPane()->selectedText() : QString()).trimmed();
    // The selection is already trimmed, so one of blanks alone counts as none. This test follows
    // the sound folder reminder, which therefore runs without a selection too.
    if (selected.isEmpty()) {
        tell_(msg("没有选中文字,无法摘录到《Pellow》软件"));
        return;
    }
    const PlayerState& s = core_.state();
    const std::filesystem::path install = comFunctions::NativePath(folder);
    const auto result = sentenceproduct::handOff(install, {selected, QString(), QString()}, [&] {
        // The clip goes in only under a name the sentence product can look up.
        if (const auto clip = clipNameFor(selected); clip && s.g_nFileType == kTypeMp3) {
            platform::ui::BusyCursor busy;
            std::error_code ignored;
            std::filesystem::create_directories(install / "usersnd", ignored);
            const QString base = QString::fromStdString((install / "usersnd").string()) + "/" + *clip;
            const ExcerptSpan span = currentExcerptSpan(core_);
            // The order matters: the WAV cut out here is the input of the MP3 encoding that
            // follows, and both share the base name.
            bindings::hxcomm::vcExtractMp3ToWav(s.g_szMediaFile, base + ".wav", span.start, span.end);
            bindings::hxcomm::vcEncodeWavToMp3(base + ".wav", base + ".mp3", 96);
        }
        // True even when no clip was made, so a sentence from another kind of medium, or one
        // without a usable clip name, is still handed over as text.
        return true;
    });
    if (const QString why = sentenceproduct::handOffMessage(result, install); !why.isEmpty()) tell_(why);
}

}  // namespace player
