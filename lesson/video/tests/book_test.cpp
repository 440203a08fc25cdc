// The write-back on a real book through the sentence-book library.
#include <gtest/gtest.h>

#include <filesystem>

#include "lesson/video/script_book.h"
#include "player/core/sentence_breaks.h"
#include "test_env.h"
#include "ui/bindings/pellowdll.h"

namespace fs = std::filesystem;
namespace pellow = bindings::pellow;
using namespace lesson::video;

namespace {

// In each 2048-byte record the start fills bytes 2020 to 2023 and the end 2024 to 2027; record 2's
// start is thus at 2 * 2048 + 2020 = 6116.
constexpr std::size_t kRecord = 2048, kStartAt = 2020, kEndAt = 2024;

int timeAt(const std::string& bytes, std::size_t record, std::size_t field) {
    std::int32_t v = 0;
    // Reads little-endian from the highest byte down, so E8 03 00 00 gives 1000 on any host. The
    // unsigned cast keeps a byte of 0x80 or more from sign-extending over the bytes already
    // gathered.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[record * kRecord + field + i]);
    return v;
}

// The sample lesson's four subtitles, the second emptied of its English (the
// page maker gives it no time; the book keeps its times).
struct SampleBook {
    cvn::test::TempHome home;
    QString book = QString::fromStdString(home.path("clip.vtj").string());
    SampleBook() {
        fs::copy_file(fs::path(CVN_SOURCE_DIR) / "lesson/video/samples/clip.vtj", home.path("clip.vtj"));
        const int slot = pellow::bcPellowBook_Open(book, "r+b").value_or(-1);
        EXPECT_GT(slot, 0);
        // Records count from 0, so 1 is the second. Its own Chinese is read and passed back in,
        // while the English is replaced by an empty string.
        pellow::bcSentence_Modify(slot, 1, "", pellow::bcSentence_GetChinese(slot, 1), "");
        pellow::bcPellowBook_Close(slot);
    }
};

}  // namespace

TEST(ScriptBook, WritesOnlyTheShiftedTimesBackAndKeepsEveryOtherByte) {
    SampleBook sample;
    const std::string before = cvn::test::readFile(sample.home.path("clip.vtj"));
    ASSERT_EQ(before.size(), 4 * kRecord);

    // The window's load: pages with the times, entries sized from the record count.
    const int slot = pellow::bcPellowBook_Open(sample.book, "rb").value_or(-1);
    pellow::LessonPagesRequest request;
    request.slot = slot;
    request.englishPage = QString::fromStdString(sample.home.path("e.htm").string());
    request.soundPositions = true;
    pellow::LessonPagesResult pages;
    ASSERT_EQ(pellow::bcPellowBook_MakeHtml(request, pages), 1);
    auto [starts, ends] = entriesFromPages(4, pages.starts, pages.ends, pages.count);
    EXPECT_EQ(starts, (std::vector<int>{1000, -1, 7236, 9709}));
    ScriptWriteBack plan;
    // Must come before the slot is closed: entry 1 is -1, so its times are read through that slot
    // here.
    plan.capture(starts, ends, storedTimesIn(slot));
    pellow::bcPellowBook_Close(slot);

    player::SentenceBreaks breaks;
    breaks.assign(starts, ends);
    breaks.shift(500, 4, 12000);
    // The slot is closed by now, as the write goes by path. Entry 1 was loaded as -1, so the plan
    // ignores what the window holds for it and sends the stored times; entry 0's start goes out as
    // 1000 + 500 = 1500.
    ASSERT_TRUE(writeScriptTimes(sample.book, plan, breaks.m_anSentenceStart, breaks.m_anSentenceEnd));

    const std::string after = cvn::test::readFile(sample.home.path("clip.vtj"));
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t r = 0; r < 4; ++r) {
        const int shift = r == 1 ? 0 : 500;  // the record without English keeps its times
        EXPECT_EQ(timeAt(after, r, kStartAt), timeAt(before, r, kStartAt) + shift) << r;
        EXPECT_EQ(timeAt(after, r, kEndAt), timeAt(before, r, kEndAt) + shift) << r;
        for (std::size_t i = 0; i < kRecord; ++i) {
            // Skips bytes 2020 to 2027, already compared as numbers above; every other byte must
            // match.
            if (i >= kStartAt && i < kEndAt + 4) continue;  // the two times
            ASSERT_EQ(after[r * kRecord + i], before[r * kRecord + i]) << "record " << r << " byte " << i;
        }
    }
}

TEST(ScriptBook, RefusesABookWhoseRecordCountChangedOrThatIsGone) {
    SampleBook sample;
    const std::vector<int> starts{1000, -1, 7236, 9709}, ends{3082, -1, 8909, 11367};
    ScriptWriteBack plan;
    // The stub is called for index 1 alone, the one entry with a -1.
    plan.capture(starts, ends, [](int) { return std::pair{0, 0}; });
    // Three entries for a book of four records: the library would read past them.
    ScriptWriteBack shorter;
    shorter.capture({1000, -1, 7236}, {3082, -1, 8909}, [](int) { return std::pair{0, 0}; });
    const std::string before = cvn::test::readFile(sample.home.path("clip.vtj"));
    // The plan counts 3 records and the book 4, so the count check returns false before the
    // library's write is called. The four-entry vectors passed in don't alter that.
    EXPECT_FALSE(writeScriptTimes(sample.book, shorter, starts, ends));
    // Calls the library directly with two entries for four records. Its own refusal is -1, not 0,
    // which is why writeScriptTimes compares the result with 1 instead of testing it as true.
    EXPECT_EQ(pellow::bcPellowBook_AdjustScriptTimeEx(sample.book, {1, 2}, {3, 4}), -1);
    EXPECT_EQ(cvn::test::readFile(sample.home.path("clip.vtj")), before);
    fs::remove(sample.home.path("clip.vtj"));
    // This plan has the matching count of 4, so only the missing file can cause the refusal. The
    // next check makes sure that the attempt did not create a new book at that path.
    EXPECT_FALSE(writeScriptTimes(sample.book, plan, starts, ends));
    EXPECT_FALSE(fs::exists(sample.home.path("clip.vtj")));
}
