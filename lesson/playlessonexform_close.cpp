// The lesson player's closing: the sound, its digest and the book are closed;
// a lesson made on the fly from a lyric file may be kept as a user lesson.
#include "bindings/hxcomm2013.h"
#include "lesson/playlessonexform.h"
#include "platform/media/mediaplayer.h"

namespace lesson {

using namespace player;

void PlayLessonExForm::btCloseFileClick() {
    PlayerState& s = state();
    if (m_hDigest > 0) {
        strip_->setDigestDrawer({});
        bindings::hxcomm::vcDigestFile_Close(m_hDigest);
        m_hDigest = 0;
    }
    s.g_bSpeedToggled = 0;
    core_->btStop_Click();
    core_->SetStatus(kStatusNoFile);
    ClosePellowBookLesson();
    core_->ToCloseFileForPlayer();
    media_->close();
    s.g_nFileLength = 0;
    strip_->repaint(PlayerPane::WholeFile);
}

void PlayLessonExForm::keepAsUserLesson() {}

}  // namespace lesson
