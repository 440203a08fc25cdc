// The main window's hand-offs: a medium with a lesson goes to the lesson or video
// player, user lessons to their windows (all registered in handoff.h); until a
// window is registered the main window shows the medium itself.
#include <QApplication>
#include <QFileInfo>

#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "player/main/playfileexform.h"
#include "player/panes/lesson_panes.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"

using namespace player;

namespace {

using platform::msg;

}  // namespace

// Tries in turn the sample with its subtitles, a .vtj lesson beside the video, a subtitle file the
// user picks, and the bare video; the first that applies ends the method. BrowseVideoFile and
// OpenRecentFile set g_nFileType before calling it.
void PlayFileExForm::PlayVideoFile(const QString& path) {
    const QString sample = "gonewiththewind.srt";
    // The sample name has no folder, so it is looked up in the current directory. This branch adds
    // nothing to the recent files.
    if (QFileInfo::exists(sample) && path.contains("gone with the wind.avi")) {
        // The import writes its lesson to kTempLesson, which is the book handed on here. A failed
        // import has already told the user, so the video simply plays without text.
        if (subtitles_.import(path, sample, SubtitleImport::For::Video))
            ToPlayVideoSrt(0, path, kTempLesson, 0);
        else
            ToFreePlayMedia(path, QString());
        return;
    }
    // For /films/a.avi this looks for /films/a.vtj. The -1 passed below marks a user lesson, where
    // imported subtitles pass 0.
    const QString book = comFunctions::StripExtension(path) + ".vtj";
    if (QFileInfo::exists(book)) {
        SetRecentFile(path, kTypeVideo);
        ToPlayVideoSrt(-1, path, book, 0);
        return;
    }
    // Without a video player there is nothing to show subtitles in: the video plays here.
    if (handOffs().videoPlayer &&
        platform::ui::messageBox(msg("视频是否有与之相配的同步字幕文件？"), vtrmain::g_szAppTitle,
                                 platform::ui::MessageButtons::YesNo, this) == platform::ui::kAnswerYes) {
        const QString subtitle = askForFile(videoSubtitlePattern());
        // Cancelling the file dialog drops the whole opening: the video is neither played nor
        // listed as recent. Answering No to the question before it plays the video alone.
        if (subtitle.isEmpty()) return;
        SetRecentFile(path, kTypeVideo);
        SaveUserSetting("LastDir", path.left(path.lastIndexOf('/') + 1));
        if (subtitles_.import(path, subtitle, SubtitleImport::For::Video))
            ToPlayVideoSrt(0, path, kTempLesson, 0);
        else
            ToFreePlayMedia(path, QString());
        return;
    }
    SetRecentFile(path, kTypeVideo);
    SetFormHeight(2);
    ToFreePlayMedia(path, QString());
}

void PlayFileExForm::hideForHandOff() {
    hide();
}

void PlayFileExForm::ToPlayLesson(const QString& sound, const QString& book, int chineseAvailable) {
    if (handOffs().lessonPlayer) {
        if (LessonPlayerWindow* lesson = handOffs().lessonPlayer()) {
            lesson->NotFormalLesson(chineseAvailable);
            lesson->OpenSndFile(sound);
            lesson->OpenLessonEx(book, -2, -1, 0, 0);
            // The player is on screen before this window goes, so no frame shows only the desktop.
            if (lesson->showPlayer()) hideForHandOff();
            lesson->startTimerHint();
            return;
        }
    }
    // No lesson player: the sound plays here with the book in the script pane.
    if (state().g_nFileType == kTypeNone) state().g_nFileType = IsSndFile(sound) ? kTypeMp3 : kTypeOtherSound;
    // The empty script makes ToFreePlayMedia return before it builds a script book, since the
    // finished book is opened below.
    ToFreePlayMedia(sound, QString());
    // A failed open leaves kStatusNoFile; without this test the lesson would be loaded with no
    // medium behind it.
    if (state().g_nPlayerStatus == kStatusNoFile) return;
    wbScript_->show();
    OpenLessonEx(book, -2, -1, 0, 0);
}

void PlayFileExForm::ToPlayVideoSrt(int playingUserLesson, const QString& video, const QString& book,
                                    int chineseAvailable) {
    if (handOffs().videoPlayer) {
        // The busy cursor lasts until the video player has been told to play, because its scope is
        // this whole block.
        platform::ui::BusyCursor busy;
        if (VideoPlayerWindow* player = handOffs().videoPlayer()) {
            // Any nonzero value means a user lesson and leaves g_nLessonSource as it was; 0
            // records the lesson as imported.
            if (playingUserLesson) {
                player->SetPlayingUserLesson();
            } else {
                state().g_nLessonSource = kSourceImported;
                player->NotFormalLesson(chineseAvailable);
            }
            player->OpenSndFile(video);
            player->OpenLessonEx(book, -2, -1, 0, 0);
            if (player->showPlayer()) hideForHandOff();
            player->Rewind();
            player->btPlay_Click();
            return;
        }
    }
    // The book is not used from here on: this window plays only the video, but the source of
    // imported subtitles is still recorded.
    if (!playingUserLesson) state().g_nLessonSource = kSourceImported;
    state().g_nFileType = kTypeVideo;
    ToFreePlayMedia(video, QString());
}

void PlayFileExForm::BrowseLesson() {
    state().g_nLessonSource = kSourceUserLesson;
    if (UserLessonWindows* windows = handOffs().userLessons) windows->showLessonList(*this);
}

void PlayFileExForm::BrowseMp3Lrc() {
    if (UserLessonWindows* windows = handOffs().userLessons) windows->showMp3LrcImport();
}

void PlayFileExForm::MakeLesson() {
    if (UserLessonWindows* windows = handOffs().userLessons) windows->showArticleImport(*this);
}

void PlayFileExForm::HandEditLesson(const QString& mp3, const QString& article, const QString& book) {
    UserLessonWindows* windows = handOffs().userLessons;
    if (!windows) return;
    // Writes the article, broken at the given end marks, to the temporary line file that the
    // editor is handed next, so it has to run first.
    bindings::pellow::bcBreakArticleToLines(article, "alltmpfile/tmpimpline.txt", ".?!;");
    windows->showLineEditor(*this, "alltmpfile/tmpimpline.txt", "alltmpfile/tmpimptxt.txt", mp3, book);
}

void PlayFileExForm::ToEditLesson(const QString& book, const QString& sound) {
    UserLessonWindows* windows = handOffs().userLessons;
    if (!windows) return;
    windows->showLessonEditor(*this, book, sound);
    // Hiding comes after the editor is shown, and is not reached when no windows are registered.
    // The showMainWindow hand-off brings this window back.
    hideForHandOff();
}
