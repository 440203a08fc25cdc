// The book library on short notebooks: appending, reading at fixed lengths,
// exporting, tags, thinning, drawing on a canvas and the learning status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/ui/dialogs.h"
#include "test_env.h"
#include "vocab/books/book_library.h"
#include "vocab/wizard/history_record.h"
#include "write_failures.h"

using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

std::string ansi(const char* utf8) {
    return platform::codepage::utf8ToAnsi(utf8);
}

std::string le32(std::initializer_list<std::uint32_t> values) {
    std::string bytes;
    for (std::uint32_t v : values)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    return bytes;
}

const std::string kZero(1, '\0');

// Answers message boxes and keeps their texts.
class Messages {
public:
    Messages() {
        platform::ui::setMessageObserver([this](const platform::ui::MessageRequest& r) {
            texts.push_back(r.text.toStdString() + "|" + r.caption.toStdString());
            return int{platform::ui::kAnswerOk};
        });
    }
    ~Messages() { platform::ui::setMessageObserver({}); }
    std::vector<std::string> texts;
};

// A notebook "nb" of three entries written through the library.
void threeEntries() {
    ASSERT_EQ(vcFullAppendNotebook("nb", "apple", "{07}fruit\r\nred", "[9pl]", 0), 0);
    ASSERT_EQ(vcFullAppendNotebook("nb", "pear", "pear tree\r\nsecond line", "[p/2]", 1), 0);
    ASSERT_EQ(vcFullAppendNotebook("nb", std::string(35, 'w').c_str(), ansi("长词").c_str(), "[]", 0), 0);
}

TEST(ShortNotebook, AppendedEntriesShareTheirSeparators) {
    TempHome home;
    Messages messages;
    ASSERT_EQ(vcFullAppendNotebook("nb", "apple", "fruit", "[9pl]", 0), 0);
    EXPECT_EQ(readFile(home.path("nb.lib")), kZero + "apple[9pl]fruit" + kZero);
    EXPECT_EQ(readFile(home.path("nb")), le32({0}));
    EXPECT_EQ(readFile(home.path("nb.tag")), std::string(101 * 4, '\0'));
    ASSERT_EQ(vcFullAppendNotebook("nb", "pear", "a\r\nb", "[p]", 1), 0);
    EXPECT_EQ(readFile(home.path("nb.lib")), kZero + "apple[9pl]fruit" + kZero + "pear[p]a" + kZero);
    EXPECT_EQ(readFile(home.path("nb")), le32({0, 16}));
    EXPECT_EQ(readFile(home.path("nb.tag")).size(), 102u * 4);
    EXPECT_TRUE(messages.texts.empty());

    EXPECT_EQ(vcFullAppendNotebook("no/folder/nb", "x", "y", "[]", 0), -1);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "笔记本词库打不开.|Corvane英语");
    // A failed write leaves both files as they were.
    const std::string data = readFile(home.path("nb.lib")), index = readFile(home.path("nb"));
    {
        vocabtest::FileSizeLimit noWrites(0);
        EXPECT_EQ(vcFullAppendNotebook("nb", "plum", "m", "[]", 0), -1);
    }
    EXPECT_EQ(messages.texts.back(), "笔记本词库写错误.|Corvane英语");
    EXPECT_EQ(readFile(home.path("nb.lib")), data);
    EXPECT_EQ(readFile(home.path("nb")), index);

    EXPECT_EQ(vcMakeBlankNoteBook("blank.lib"), 1);
    EXPECT_EQ(readFile(home.path("blank.lib")), kZero);
    EXPECT_EQ(vcFullAppendBlankNoteTags("blank", 3), 0);
    EXPECT_EQ(readFile(home.path("blank.tag")).size(), 103u * 4);
    EXPECT_EQ(vcGetTamrikNotebookWordNum("nb"), 2);
    EXPECT_EQ(vcGetTamrikNotebookWordNum("missing"), 0);
}

TEST(ShortNotebook, ReadingAtFixedLengths) {
    TempHome home;
    threeEntries();
    BookRecord book{};
    book.separator = 7;
    EXPECT_EQ(vcOpenBookIdxAndReturnNum(&book, "nb"), 3);
    EXPECT_EQ(book.separator, 0);
    EXPECT_GT(vcOpenBookLib(&book, nullptr), 0);
    std::int32_t offsets[4] = {};
    EXPECT_EQ(vcReadBookIndex(&book, offsets, 3), 0);
    EXPECT_EQ(offsets[1], 25);
    char out[100];
    EXPECT_EQ(vcGetEnglishWordFromBook(&book, offsets[0], out), 5);
    EXPECT_STREQ(out, "apple");
    EXPECT_EQ(vcGetExplainFromBook(&book, offsets[0], out), 10);
    EXPECT_STREQ(out, "fruit  red") << "the {dd} prefix goes, line breaks become blanks";
    EXPECT_EQ(vcGetEnglishWordFromBookByNo(&book, 2, out), 29) << "a word of 35 characters gives 29";
    EXPECT_EQ(vcGetExplainFromBook(&book, offsets[2], out), 4);
    EXPECT_EQ(std::string(out), ansi("长词"));
    EXPECT_EQ(vcGetEnglishWordFromBookByNo(&book, 3, out), 0);

    EXPECT_EQ(vcExportBookWords(&book, "words.txt"), 0);
    EXPECT_EQ(readFile(home.path("words.txt")), "") << "the index was read to its end";
    vcCloseBookIdx(&book);
    EXPECT_EQ(vcOpenBookIdxAndReturnNum(&book, "nb"), 3);
    EXPECT_EQ(vcExportBookWords(&book, "words.txt"), 0);
    EXPECT_EQ(readFile(home.path("words.txt")), "apple\r\nfruit  red\r\npear\r\npear tree\r\n" +
                                                    std::string(29, 'w') + "\r\n" + ansi("长词") + "\r\n");
    EXPECT_EQ(vcExportBookWords(&book, "no/folder/words.txt"), -3);
    vcCloseBookIdx(&book);
    vcCloseBookLib(&book);
    EXPECT_EQ(book.data, nullptr);
    EXPECT_EQ(vcOpenBookIdxAndReturnNum(&book, "missing"), -1);
    EXPECT_EQ(vcGetBookWordNum("nb"), 3);
}

TEST(ShortNotebook, TagFiles) {
    TempHome home;
    threeEntries();
    BookRecord book{};
    ASSERT_EQ(vcOpenBookIdxAndReturnNum(&book, "nb"), 3);
    std::filesystem::remove(home.path("nb.tag"));
    EXPECT_EQ(vcOpenBookTagAndReturnNum(&book, nullptr), 3) << "a missing tag file is made from the index";
    std::vector<std::int32_t> tags(103, 9);
    EXPECT_EQ(vcReadWordTagThenCloseTag(&book, tags.data()), 0);
    EXPECT_EQ(tags, std::vector<std::int32_t>(103, 0));
    EXPECT_EQ(book.tags, nullptr);
    tags[101] = 5;
    EXPECT_EQ(vcWriteWordTagFile(&book, nullptr, tags.data(), 3), 0);
    std::vector<std::int32_t> back(103, 0);
    EXPECT_EQ(vcOpen_Read_CloseBookTag(&book, back.data(), "nb"), 0);
    EXPECT_EQ(back[101], 5);
    EXPECT_EQ(vcOpen_Read_CloseBookTag(&book, back.data(), "other"), -1);
    {
        vocabtest::FileSizeLimit noWrites(0);
        tags[101] = 6;
        EXPECT_EQ(vcWriteWordTagFile(&book, nullptr, tags.data(), 3), -3);
    }
    EXPECT_EQ(vcOpen_Read_CloseBookTag(&book, back.data(), nullptr), 0);
    EXPECT_EQ(back[101], 5) << "a failed write keeps the tag file";
    vcCloseBookIdx(&book);
}

TEST(ShortNotebook, ThinningKeepsEachEntryWhole) {
    TempHome home;
    threeEntries();
    BookRecord book{};
    ASSERT_EQ(vcOpenBookIdxAndReturnNum(&book, "nb"), 3);
    std::int32_t offsets[3];
    ASSERT_EQ(vcReadBookIndex(&book, offsets, 3), 0);
    vcCloseBookIdx(&book);
    std::vector<std::int32_t> tags(103, 0);
    tags[100] = 11;
    tags[102] = 33;
    const std::int32_t keepFirstAndLast[3] = {0, 1, 0};
    // A failed write changes nothing.
    ASSERT_GT(vcOpenBookLib(&book, nullptr), 0);
    const std::string data = readFile(home.path("nb.lib"));
    {
        vocabtest::FileSizeLimit noWrites(0);
        EXPECT_EQ(vcDeleteNoteBookWords(&book, offsets, tags.data(), keepFirstAndLast, 3), -1);
    }
    EXPECT_EQ(readFile(home.path("nb.lib")), data);
    EXPECT_EQ(readFile(home.path("nb")).size(), 12u);
    const auto entries = std::filesystem::directory_iterator(home.home());
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 3) << "no temporary file is left";

    ASSERT_GT(vcOpenBookLib(&book, nullptr), 0);
    EXPECT_EQ(vcDeleteNoteBookWords(&book, offsets, tags.data(), keepFirstAndLast, 3), 0);
    EXPECT_EQ(book.data, nullptr);
    const std::string apple = kZero + "apple[9pl]{07}fruit\r\nred" + kZero;
    EXPECT_EQ(readFile(home.path("nb.lib")),
              apple + kZero + std::string(35, 'w') + "[]" + ansi("长词") + kZero);
    EXPECT_EQ(readFile(home.path("nb")), le32({0, static_cast<std::uint32_t>(apple.size())}));
    const std::string tagBytes = readFile(home.path("nb.tag"));
    EXPECT_EQ(tagBytes, std::string(400, '\0') + le32({11, 33}));

    ASSERT_GT(vcOpenBookLib(&book, nullptr), 0);
    const std::int32_t all[2] = {1, 1};
    const std::int32_t newOffsets[2] = {0, static_cast<std::int32_t>(apple.size())};
    EXPECT_EQ(vcDeleteNoteBookWords(&book, newOffsets, tags.data(), all, 2), 0);
    EXPECT_FALSE(std::filesystem::exists(home.path("nb")));
    EXPECT_FALSE(std::filesystem::exists(home.path("nb.tag")));
    EXPECT_EQ(readFile(home.path("nb.lib")), kZero);
}

TEST(BookDisplay, DrawsOnACanvas) {
    TempHome home;
    threeEntries();
    ASSERT_EQ(vcFullAppendNotebook("nb", ansi("中文词").c_str(), "", "[x]", 0), 0);
    BookRecord book{};
    ASSERT_EQ(vcOpenBookIdxAndReturnNum(&book, "nb"), 4);
    ASSERT_GT(vcOpenBookLib(&book, nullptr), 0);
    std::int32_t offsets[4];
    ASSERT_EQ(vcReadBookIndex(&book, offsets, 4), 0);
    platform::canvas::RecordingCanvas canvas;
    canvas.setPen(0x0000FF, 3);
    platform::canvas::ScopedCanvasHandle dc(canvas);
    using Op = platform::canvas::RecordingCanvas::Op;
    auto line = [](platform::canvas::Bgr colour) {
        return std::make_tuple(Op::Line, 0, 22, 600, 22, colour);
    };
    auto shape = [](const Op& op) { return std::make_tuple(op.kind, op.x1, op.y1, op.x2, op.y2, op.colour); };

    vcDispWord(&book, offsets[0], dc.handle(), 4, 3);
    ASSERT_EQ(canvas.ops.size(), 2u);
    EXPECT_EQ(canvas.ops[0].text, "apple");
    EXPECT_EQ(canvas.ops[0].x1, 4);
    EXPECT_EQ(shape(canvas.ops[1]), line(0x808080));
    EXPECT_EQ(canvas.penColour(), 0x0000FFu) << "the caller's pen is left as it was";
    EXPECT_EQ(canvas.penWidth(), 3);
    canvas.ops.clear();
    vcDispWord(&book, offsets[3], dc.handle(), 0, 0);
    EXPECT_EQ(canvas.ops[0].text, "") << "trailing bytes of 0x80 and above are not drawn";

    canvas.ops.clear();
    vcDispPronun(&book, offsets[1], dc.handle(), 1, 1);
    ASSERT_EQ(canvas.ops.size(), 2u);
    EXPECT_EQ(canvas.ops[0].text, "[p/2]");
    canvas.ops.clear();
    vcDispPronun(&book, offsets[2], dc.handle(), 1, 1);
    ASSERT_EQ(canvas.ops.size(), 1u) << "no text for [] but the row line";
    EXPECT_EQ(canvas.ops[0].kind, Op::Line);

    canvas.ops.clear();
    EXPECT_EQ(vcDispExplain(&book, offsets[0], dc.handle(), 2, 2), 8 * 14)
        << "the width counts the {dd} prefix";
    EXPECT_EQ(canvas.ops[0].text, "fruit\r\nred");
    canvas.ops.clear();
    EXPECT_EQ(vcDispExplain(&book, -1, dc.handle(), 2, 2), 0);
    ASSERT_EQ(canvas.ops.size(), 1u);
    canvas.ops.clear();
    vcDrawUnderLine(dc.handle(), 0x0000FF);
    EXPECT_EQ(shape(canvas.ops[0]), line(0x0000FF));
    vcDispWord(&book, offsets[0], 9999, 0, 0);  // an unknown canvas draws nothing
    EXPECT_EQ(canvas.ops.size(), 1u);
    vcCloseBookIdx(&book);
    vcCloseBookLib(&book);
}

TEST(LearningStatus, LongestSpanOfTheSiblingFiles) {
    TempHome home;
    EXPECT_EQ(vcGetLearningStatus("someone"), 0);
    auto record = [](std::size_t size, int day) {
        std::string r(size, '\0');
        r[14] = static_cast<char>(day & 0xFF);
        r[15] = static_cast<char>(day >> 8);
        return r;
    };
    writeFile(home.path("a.pag"), record(24, 40000) + record(24, 0xFFFF) + record(24, 40012));
    writeFile(home.path("b.dir"), record(128, 40100) + record(128, 40105));
    EXPECT_EQ(vcGetLearningStatus("someone"), 12);
    std::filesystem::create_directories(home.path("book.his"));
    cvn::vocab::HistoryRecord learned = cvn::vocab::HistoryRecord::blank(0);
    learned.nFirstLearnDate = 41000;
    learned.nReviewedTimes = 1;
    learned.ReviewDate[0] = 41030;
    std::string bytes(48, '\0');
    learned.encode(reinterpret_cast<std::uint8_t*>(bytes.data()));
    writeFile(home.path("book.his/mall"), bytes);
    EXPECT_EQ(vcGetLearningStatus("someone"), 30);
}

TEST(FontLibrary, PreparedCopyIsScrambledAndReversible) {
    TempHome home;
    std::string font;
    for (int i = 0; i < 300; ++i) font.push_back(static_cast<char>(i));
    writeFile(home.path("font.src"), font);
    EXPECT_EQ(vcPrepareFontLib("font.src", "font.lib"), 1);
    const std::string prepared = readFile(home.path("font.lib"));
    EXPECT_EQ(prepared.size(), font.size());
    EXPECT_NE(prepared, font);
    EXPECT_EQ(vcPrepareFontLib("font.lib", "font.lib"), 1);
    EXPECT_EQ(readFile(home.path("font.lib")), font);
    EXPECT_EQ(vcPrepareFontLib("missing", "x.lib"), -1);
}

// A tag file longer than its book: the readers write the header and one value per
// word of the book's index, and nothing past it.
TEST(ShortNotebook, TagReadersWriteNoMoreThanTheBookHolds) {
    TempHome home;
    threeEntries();
    BookRecord book{};
    ASSERT_EQ(vcOpenBookIdxAndReturnNum(&book, "nb"), 3);
    writeFile(home.path("nb.tag"), std::string(4 * 200, '\1'));
    std::vector<std::int32_t> tags(104, -7);
    EXPECT_EQ(vcOpen_Read_CloseBookTag(&book, tags.data(), "nb"), 0);
    EXPECT_EQ(tags[102], 0x01010101);
    EXPECT_EQ(tags[103], -7);
    std::fill(tags.begin(), tags.end(), -7);
    ASSERT_EQ(vcOpenBookTagAndReturnNum(&book, nullptr), 100);
    EXPECT_EQ(vcReadWordTagThenCloseTag(&book, tags.data()), 0);
    EXPECT_EQ(tags[102], 0x01010101);
    EXPECT_EQ(tags[103], -7);
    vcCloseBookIdx(&book);
}

}  // namespace
