// The words of the linked playback window leave it: exported to a text file
// for the vocabulary product, the shown word handed to that product's
// notebook, or searched in the sibling programs.
#include <QDir>
#include <QFileDialog>

#include <set>

#include "ansi_text.h"
#include "library_state.h"
#include "phonetic_text.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "settings_store.h"
#include "shared_services.h"
#include "sibling_services.h"
#include "word_summary_form.h"

namespace lexpad {
namespace {

// Text without a line break is returned whole, since substr() accepts npos as its length.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

// Walks the rows of the list, not the file, so the text follows the current sort order and leaves
// out deleted words. The second column holds the record number counted from 1.
std::string TWordSummaryForm::exportText() const {
    std::string text;
    std::set<std::string> written;
    for (int i = 0; i < lvWord_->topLevelItemCount(); ++i) {
        std::string word;
        summary_.ReadRecordByNo(lvWord_->topLevelItem(i)->text(1).toInt() - 1, &word, nullptr);
        // Compares the word exactly as recorded, so "Go" and "go" are both kept, as are two
        // different words that lead to the same headword.
        if (!written.insert(word).second) continue;
        const DictionaryEntry entry = lookUpWord(dictionary_, word);
        if (!entry.found) {
            text += word + "\r\n";
            continue;
        }
        const std::string& head = entry.headword;
        // Letter case alone does not count as a difference: "Apple" found as "apple" is written as
        // "Apple", while "went" found under "go" is written as "go".
        const bool differs = platform::codepage::ansiLower(head) != platform::codepage::ansiLower(word);
        text += (differs ? head : word) + "\r\n" + firstLine(entry.meaning) + "\r\n";
    }
    return text;
}

bool TWordSummaryForm::exportToFile(const QString& chosen) {
    // The extension is settled before the write, so that a name typed without one gets ".txt".
    const std::string path = EnsureExtension(toAnsi(chosen), ".txt");
    if (!platform::files::writeAtomically(platform::paths::fromAnsi(path), exportText())) {
        ShowMessageText(toAnsi(QString::fromUtf8("无法生成导出文件")));
        return false;
    }
    ShowMessageText(toAnsi(QString::fromUtf8("单词导出成功")));
    return true;
}

void TWordSummaryForm::btExportClick() {
    // The reminder comes up until the user answers No; any other answer leaves the setting alone,
    // and the export itself goes on either way.
    if (ReadVbSetting("WordSummary", "User", "ExportHint", "1") != "0") {
        const QString text = QString::fromUtf8(
            "本功能将单词导出为文本文件\r\n\r\n如果您购买并安装了《Tamrik》软件\r\n\r\n"
            "则能用《Tamrik》“装入文件”功能\r\n\r\n将该文本文件里的单词都导入到《Tamrik》的笔记本中学\r\n\r\n"
            "下次执行导出还要提醒您这一点吗？");
        const int answer = platform::ui::messageBox(
            {text, QString::fromUtf8("Corvane英语"), platform::ui::MessageButtons::YesNo}, this);
        if (answer == platform::ui::kAnswerNo) WriteVbSetting("WordSummary", "User", "ExportHint", "0");
    }
    // The dialog opens in the folder that was current when the window was made.
    const QString folder = fromAnsi(currentFolder_);
    const QString path =
        QFileDialog::getSaveFileName(this, {}, folder, QString::fromUtf8("纯文本文件(*.txt)"));
    if (!path.isEmpty()) exportToFile(path);
    // The window and the library name their files relative to the current folder.
    QDir::setCurrent(folder);
}

void TWordSummaryForm::btDigestClick() {
    // Takes what the labels show, so the word handed over is the dictionary's headword when one
    // was found.
    std::string meaning = toAnsi(lbMean_->text());
    // A meaning that is empty or only blanks is replaced by a fixed filler, so the notebook is not
    // handed an empty field.
    if (QString::fromStdString(meaning).trimmed().isEmpty()) meaning = "\xA3\xA0\xA3\xA0\xA3\xA0\xA3\xA0";
    std::string word = toAnsi(lbWord_->text());
    // Strips leading spaces only; a word made of nothing but spaces becomes empty.
    word.erase(0, word.find_first_not_of(' '));
    DigestToTamrik("Pellow", word, phoneticOf(lbPron_), meaning, "", this);
}

// The numbers are the positions of the entries in the search menu that buildControls() fills, so
// the two must change together.
void TWordSummaryForm::searchItem(int item) {
    const std::string word = toAnsi(lbWord_->text());
    switch (item) {
        case 0:
            SearchInSiblingProduct(SiblingProduct::ContextDictionary, word, this);
            break;
        case 1:
            SearchInSiblingProduct(SiblingProduct::Sentence, toAnsi(lbWord_->text().trimmed()), this);
            break;
        case 2:
            SearchInSiblingProduct(SiblingProduct::Reading, word, this);
            break;
        default: {
            const std::string phonetics = phoneticOf(lbPron_);
            const QString shown = QString::fromStdString(phonetics).trimmed();
            // A pair of empty brackets counts as no phonetics, because there would be nothing to
            // compare sounds with.
            if (shown.isEmpty() || shown == "[]") {
                ShowMessageText(toAnsi(QString::fromUtf8("该单词没有音标，无法查读音近似词")));
                return;
            }
            SearchInSiblingProduct(SiblingProduct::PhoneticDictionary, phonetics, this);
        }
    }
}

}  // namespace lexpad
