// The MP3 button of the linked playback window: the options asked, the listed
// words with their dictionary entries and sentences made into MP3 files with
// lyrics, and the outcome told.
#include <QPainter>

#include "ansi_text.h"
#include "library_state.h"
#include "mp3_making.h"
#include "platform/ui/dialogs.h"
#include "progress_form.h"
#include "record_to_file_form.h"
#include "settings_store.h"
#include "shared_services.h"
#include "word_summary_form.h"

namespace lexpad {
// Takes the words in the order the list shows them now, so the files follow any sorting or
// deletion made there.
std::vector<ScriptWord> TWordSummaryForm::scriptWords() const {
    std::vector<ScriptWord> words;
    for (int i = 0; i < lvWord_->topLevelItemCount(); ++i) {
        ScriptWord w;
        // Column 1 holds the record number counted from 1, not the row: a row showing 5 reads
        // record 4 wherever it stands in the list.
        summary_.ReadRecordByNo(lvWord_->topLevelItem(i)->text(1).toInt() - 1, &w.word, &w.extra);
        const DictionaryEntry entry = lookUpWord(dictionary_, w.word);
        // A word without a dictionary entry is still added; this flag tells the making that
        // headword and meaning came from a failed lookup.
        w.inDictionary = entry.found;
        w.headword = entry.headword;
        w.meaning = entry.meaning;
        words.push_back(std::move(w));
    }
    return words;
}

void TWordSummaryForm::btMp3Click() {
    if (auto* button = findChild<SkinImage*>("btMp3")) ReleaseImageButton(button);
    // Playback is stopped before the modal dialog opens, so it does not run on behind the options.
    if (singleSound_ == 1 || !chain_.idle()) btStopClick();
    // The dialog frees itself on closing, so after exec() the outcome is read from mp3Options()
    // and not from this pointer.
    auto* dialog = new TRecordToFileForm(this);
    dialog->lbUnit()->setText(QString::fromUtf8("个单词及其句子录制成一个文件"));
    dialog->exec();
    if (mp3Options().format.empty()) return;

    Mp3Making making;
    making.words = scriptWords();
    making.options = mp3Options();
    making.scriptMode = scriptMode_;
    const LibraryState& state = libraryState();
    making.userSoundMode = state.userSoundMode;
    making.soundCentre = state.soundCentre;
    const std::string vocabulary = ReadVbSetting("tamrik7", "User", "InstallPath", "");
    if (!vocabulary.empty()) making.folders.vocabulary = vocabulary + "usersnd\\";
    // The sentence folder is set only in user sound mode, while the vocabulary folder needs just
    // its setting; an empty setting leaves the folder at its default.
    const std::string sentences = ReadPellowSetting("InstallPath", "");
    if (!sentences.empty() && state.userSoundMode) making.folders.sentences = sentences + "usersnd\\";

    auto* progress = new TPrgsForm(this);
    const int files = Mp3FileCount(making.words.size(), making.options.wordsPerFile);
    progress->lbTitle()->setText(QString::fromUtf8("共要生成 %1 个MP3文件").arg(files));
    progress->show();
    WaitPumping(500);
    // The making gets handles of this window, so progress may close only after MakeMp3Files has
    // returned.
    making.progressWindow = progress->progressWindow();
    making.progressCanvas = progress->piMsg()->canvasHandle();
    std::string failed;
    const bool made = MakeMp3Files(making, &failed);
    progress->close();
    if (!made) {
        ShowMessageText(toAnsi(QString::fromUtf8("MP3录制失败")) + "\r\n\r\n" + failed);
        return;
    }
    ShowMessageText(toAnsi(QString::fromUtf8(
        "MP3录制成功\r\n\r\n"
        "在存放该MP3文件的文件夹下，还生成了同步歌词文件\r\n\r\n歌词文件的后缀名是 .lrc, "
        "可以用记事本打开看\r\n\r\n"
        "如果需要，您也可以将其后缀名改为 .txt 来用\r\n\r\n"
        "本软件还自带安卓系统的MP3同步播放器，可以用来在安卓手机上同步不播放生成的mp3文件。\r\n\r\n"
        "如何使用歌词文件以达到在MP3机上同步显示的效果\r\n\r\n请看MP3机自带使用手册、软件帮助或咨询MP3机产"
        "商")));
}

}  // namespace lexpad
