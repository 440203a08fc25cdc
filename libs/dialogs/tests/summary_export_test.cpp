// Word export of the linked playback window on a small dictionary: which line
// each word gives, duplicates, the list's order after sorting and deleting, and
// the export button's reminder, file name and current folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <filesystem>

#include "dict/ec_dict_format.h"
#include "dict/dict_builder.h"
#include "library_state.h"
#include "modal_answer.h"
#include "platform/codepage.h"
#include "platform/ui/dialogs.h"
#include "qt_app.h"
#include "settings_store.h"
#include "summary_record.h"
#include "test_env.h"
#include "word_summary_form.h"

namespace {

namespace fs = std::filesystem;
using platform::codepage::utf8ToAnsi;

void putLittleEndian32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
}

// A summary of these words, in this order, each without sentences.
void writeSummary(std::initializer_list<const char*> words) {
    std::string index, data;
    for (const char* word : words) {
        putLittleEndian32(index, static_cast<std::uint32_t>(data.size()));
        data += lexpad::encodeSummaryRecord(word, "");
    }
    cvn::test::writeFile("sum", index);
    cvn::test::writeFile("sum.lib", data);
}

// "book" with a meaning of two lines, "time" with one.
void writeDictionary() {
    std::vector<cvn::dictbuild::Entry> entries(2);
    entries[0].key = "book";
    entries[1].key = "time";
    for (auto& e : entries) e.sections.assign(cvn::dict::kSectionCount, {});
    entries[0].sections[cvn::dict::kMeaning] = utf8ToAnsi("[buk]\r\nn. 书\r\nv. 预订");
    entries[1].sections[cvn::dict::kMeaning] = utf8ToAnsi("[taim]\r\nn. 时间");
    ASSERT_EQ(cvn::dictbuild::writeDictionary(entries, "dict.idx", "dict.lib"), 2);
}

struct ExportWindow {
    ExportWindow() {
        cvn::test::guiApp();
        lexpad::libraryState().applicationName = "SummaryExportTest";
        writeDictionary();
        writeSummary({"Books", "time", "Zebra", "time", "Time"});
        platform::ui::setMessageObserver([this](const platform::ui::MessageRequest& request) {
            messages.push_back(request.text);
            return hintAnswer;
        });
        lexpad::libraryState().sentenceChanged = true;
        window = new lexpad::TWordSummaryForm();
        EXPECT_EQ(window->OpenSummaryDictionary("dict.idx", "dict.lib"), 1);
        EXPECT_EQ(window->LoadSummaryFile("sum", "sum.lib"), 0);
        window->btStopClick();
    }
    ~ExportWindow() {
        delete window;
        platform::ui::setMessageObserver({});
    }
    void select(const char* word) {
        const auto found = window->wordList()->findItems(word, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << word;
        window->wordList()->setCurrentItem(found.front());
    }

    cvn::test::TempHome home;
    QStringList messages;
    int hintAnswer = platform::ui::kAnswerYes;
    lexpad::TWordSummaryForm* window = nullptr;
};

// Presses the export button and answers its save dialog as the learner does: the
// name typed into the dialog's name box and accepted (empty: cancelled), after the
// current folder was moved elsewhere, as a dialog may leave it.
::testing::AssertionResult exportAnswering(ExportWindow& w, const QString& path, const QString& wanderTo) {
    const bool answered = cvn::test::answerSaveDialog([&] { w.window->btExportClick(); }, path,
                                                       [&] { QDir::setCurrent(wanderTo); });
    if (!answered) return ::testing::AssertionFailure() << "the export button showed no save dialog";
    return ::testing::AssertionSuccess();
}

TEST(SummaryExport, EachWordGivesItsHeadwordOrItselfAndTheFirstLineOfItsMeaning) {
    ExportWindow w;
    EXPECT_FALSE(lexpad::libraryState().sentenceChanged);  // cleared when the window was made
    // Books is known as book; time twice is written once; Time differs only in case
    // from its headword and keeps its spelling; Zebra is not in the dictionary.
    const std::string book = utf8ToAnsi("book\r\nn. 书\r\n");
    const std::string time = utf8ToAnsi("n. 时间\r\n");
    EXPECT_EQ(w.window->exportText(), book + "time\r\n" + time + "Zebra\r\n" + "Time\r\n" + time);

    // Sorted alphabetically, with Zebra deleted from the list.
    w.window->ckSortMouseDown();
    w.select("Zebra");
    w.window->btDeleteClick();
    EXPECT_EQ(w.window->exportText(), book + "time\r\n" + time + "Time\r\n" + time);

    // Without a dictionary every word is written alone.
    delete w.window;
    w.window = new lexpad::TWordSummaryForm();
    w.window->LoadSummaryFile("sum", "sum.lib");
    w.window->btStopClick();
    EXPECT_EQ(w.window->exportText(), "Books\r\ntime\r\nZebra\r\nTime\r\n");
}

TEST(SummaryExport, TheButtonRemindsOnceWritesTheChosenFileAndKeepsTheCurrentFolder) {
    ExportWindow w;
    const QString home = QString::fromStdString(w.home.home().string());
    fs::create_directories(w.home.path("out"));
    const QString out = QString::fromStdString(w.home.path("out").string());
    const QString reminder = QString::fromUtf8("本功能将单词导出为文本文件");

    // First export: the reminder is declined for next time; ".txt" is appended;
    // the folder the dialog left current is undone.
    w.hintAnswer = platform::ui::kAnswerNo;
    ASSERT_TRUE(exportAnswering(w, out + "/words", out));
    ASSERT_EQ(w.messages.size(), 2);
    EXPECT_TRUE(w.messages[0].startsWith(reminder));
    EXPECT_EQ(w.messages[1], QString::fromUtf8("单词导出成功"));
    EXPECT_EQ(lexpad::ReadVbSetting("WordSummary", "User", "ExportHint", "1"), "0");
    EXPECT_EQ(cvn::test::readFile(w.home.path("out/words.txt")), w.window->exportText());
    EXPECT_EQ(QDir::currentPath(), home);

    // Next export: no reminder; a name ending in ".TXT" is kept as it is.
    w.messages.clear();
    ASSERT_TRUE(exportAnswering(w, out + "/LIST.TXT", out));
    EXPECT_EQ(w.messages, QStringList{QString::fromUtf8("单词导出成功")});
    EXPECT_TRUE(fs::exists(w.home.path("out/LIST.TXT")));
    EXPECT_FALSE(fs::exists(w.home.path("out/LIST.TXT.txt")));
    EXPECT_EQ(QDir::currentPath(), home);

    // Cancelled: nothing written, the folder still restored.
    w.messages.clear();
    ASSERT_TRUE(exportAnswering(w, {}, out));
    EXPECT_TRUE(w.messages.isEmpty());
    EXPECT_EQ(QDir::currentPath(), home);
}

}  // namespace
