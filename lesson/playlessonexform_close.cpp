// The lesson player's closing: the sound, its digest and the book are closed;
// a lesson made on the fly from a lyric file may be kept as a user lesson.
#include <QInputDialog>

#include "lesson/keep_user_lesson.h"
#include "lesson/playlessonexform.h"
#include "platform/media/mediaplayer.h"
#include "platform/ui/dialogs.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/globals.h"

namespace lesson {

using namespace player;

void PlayLessonExForm::btCloseFileClick() {
    PlayerState& s = state();
    // The strip's drawer was built from this handle, so it is taken off before the handle closes;
    // a repaint in between would draw from a closed digest. Zeroing the handle makes a second call
    // skip this block.
    if (m_hDigest > 0) {
        strip_->setDigestDrawer({});
        bindings::hxcomm::vcDigestFile_Close(m_hDigest);
        m_hDigest = 0;
    }
    s.g_bSpeedToggled = 0;
    // Playback stops and the status leaves the playing states before the book and then the medium
    // are closed beneath them.
    core_->btStop_Click();
    core_->SetStatus(kStatusNoFile);
    ClosePellowBookLesson();
    core_->ToCloseFileForPlayer();
    media_->close();
    // The length is zeroed ahead of the repaint, so the whole-file bar is drawn for no sound.
    s.g_nFileLength = 0;
    strip_->repaint(PlayerPane::WholeFile);
}

void PlayLessonExForm::keepAsUserLesson() {
    using platform::ui::MessageButtons;
    KeepDialogs dialogs;
    dialogs.askYesNo = [this](const QString& question) {
        return platform::ui::messageBox(question, vtrmain::g_szAppTitle, MessageButtons::YesNo, this) ==
               platform::ui::kAnswerYes;
    };
    dialogs.askName = [this](const QString& prompt, const QString& title) -> std::optional<QString> {
        // An installed answer wins over the environment check, so an automatic run can still
        // supply a name.
        if (g_nameBoxAnswer) return g_nameBoxAnswer();
        // Automatic runs show no box: Cancel.
        if (qEnvironmentVariableIsSet("CVN_NONINTERACTIVE")) return std::nullopt;
        bool ok = false;
        const QString name = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, QString(), &ok);
        // OK on an empty box passes on an empty string, which stays distinct from Cancel's
        // nullopt.
        return ok ? std::optional<QString>(name) : std::nullopt;
    };
    dialogs.tell = [this](const QString& text) { message(text); };
    dialogs.validName = [](const QString& name) {
        // No answer from the library counts as an invalid name.
        return bindings::hxcomm::vcIsValidFileName(name).value_or(0) != 0;
    };
    userlesson::UserLessonIndex index;
    index.kind = keptLessonIsVideo() ? userlesson::LessonKind::Video : userlesson::LessonKind::Sound;
    index.mediaPath = state().g_szMediaFile;
    index.hasChinese = keptLessonHasChinese();
    keepUserLesson(lesson_->state().m_szBookFile, index, dialogs);
}

}  // namespace lesson
