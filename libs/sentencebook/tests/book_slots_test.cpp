/*
 * Tests how books are opened, read in sequence, written and closed through numbered slots. Slots
 * belong to the library and not to a test, so each test guards against leaving one open for the
 * next. Most tests build a book on disk, work on it through the exports and compare the results or
 * the file's bytes. The last ones cover bad arguments and the mix of cached, sequential and
 * read-only access.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "book_api.h"
#include "book_fixture.h"
#include "test_env.h"

using namespace booktest;

namespace {

// Closes every slot when a test ends, also when an ASSERT leaves it early. Closing a slot that is
// not open only answers -1.
struct SlotGuard {
    ~SlotGuard() {
        for (int i = 1; i <= 9; ++i) bcPellowBook_Close(i);
    }
};

}  // namespace

TEST(BookSlots, LowestFreeSlotAndTheTenthOpenFails) {
    cvn::test::TempHome home;
    // Declared after home and therefore destroyed first, so the books are closed before the
    // temporary home goes away.
    SlotGuard guard;
    writeBook("b.dat", {sentence("a")});
    EXPECT_EQ(bcPellowBook_Load(), 0);
    EXPECT_EQ(bcPellowBook_Open("missing.dat", "rb"), -1);
    // One file may be open in several slots at once; the nine opens fill slots 1 to 9 in order.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(bcPellowBook_Open("b.dat", "rb"), i);
    EXPECT_EQ(bcPellowBook_Open("b.dat", "rb"), -1);
    EXPECT_EQ(bcPellowBook_Close(4), 1);
    EXPECT_EQ(bcPellowBook_Close(4), -1);
    // A failed open must not use up the freed slot: the next line still gets 4.
    EXPECT_EQ(bcPellowBook_Open("missing.dat", "rb"), -1);
    EXPECT_EQ(bcPellowBook_Open("b.dat", "rb"), 4);
}

TEST(BookSlots, SequentialReadingByKind) {
    cvn::test::TempHome home;
    SlotGuard guard;
    CSentence s = sentence("[Hi] there", "\xC4\xE3");
    // Replaces the bracketed English given above with one that carries real mark bytes, which
    // sequential reading leaves out.
    s.SetEnglish("\x01Hi\x02 there");
    s.SetComment("note");
    writeBook("b.dat", {title("T"), filler(), s});
    const int slot = bcPellowBook_Open("b.dat", "rb");
    char e[1000], c[1000], m[1000];
    // The title comes first; its comment buffer is null to show that an output can be skipped.
    EXPECT_EQ(bcPellowBook_GetNextSentence(slot, e, c, nullptr), 2);
    EXPECT_STREQ(c, "T");
    EXPECT_EQ(bcPellowBook_GetNextSentence(slot, e, c, m), 3);
    EXPECT_EQ(bcPellowBook_GetNextSentence(slot, e, c, m), 1);
    EXPECT_STREQ(e, "Hi there");
    EXPECT_STREQ(c, "\xC4\xE3");
    EXPECT_STREQ(m, "note");
    // At the end the buffers are emptied, so the last sentence's texts do not linger.
    EXPECT_EQ(bcPellowBook_GetNextSentence(slot, e, c, m), -1);
    EXPECT_STREQ(e, "");
    EXPECT_STREQ(m, "");
    EXPECT_EQ(bcPellowBook_Rewind(slot), 0);
    EXPECT_EQ(bcPellowBook_GetNextSentence(slot, nullptr, nullptr, nullptr), 2);
}

TEST(BookSlots, RecordCountAndLessonInfo) {
    cvn::test::TempHome home;
    SlotGuard guard;
    // 5000 bytes hold two whole records of 2048, and the 904 left over do not count. The contents
    // are not looked at.
    cvn::test::writeFile("x.bin", std::string(5000, 'x'));
    EXPECT_EQ(bcGetPellowBookSentenceNum("x.bin"), 2);
    EXPECT_EQ(bcGetPellowBookSentenceNum("nothing.dat"), -1);

    // L0 is record 0 and the fillers are 3 and 4, which puts L1 at record 5 with its sentences at
    // 6 to 8.
    writeBook("b.dat", {title("L0"), sentence("a"), sentence("b"), filler(), filler(), title("L1"),
                        sentence("c"), sentence("d"), sentence("e")});
    const int slot = bcPellowBook_Open("b.dat", "rb");
    int first = -7, count = -7;
    char name[1000] = "";
    EXPECT_EQ(bcPellowBook_GetLessonInfo(slot, 1, &first, &count, name), 1);
    EXPECT_EQ(first, 5);
    // The title and its three sentences.
    EXPECT_EQ(count, 4);
    EXPECT_STREQ(name, "L1");
    first = -7;
    // There is no third lesson, yet the call answers 1: the count of 0 tells the caller, and the
    // first record is left as it was.
    EXPECT_EQ(bcPellowBook_GetLessonInfo(slot, 2, &first, &count, nullptr), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(first, -7);
}

TEST(BookSlots, WrittenBookReadsBackByteForByte) {
    cvn::test::TempHome home;
    SlotGuard guard;
    // Starts empty, so every byte compared below comes from the two writes.
    cvn::test::writeFile("w.dat", "");
    const int slot = bcPellowBook_Open("w.dat", "r+b");
    ASSERT_GT(slot, 0);
    // The blanks around the English are dropped. The flag 1 makes the comment text serve as the
    // sound path too.
    EXPECT_EQ(bcPellowBook_WriteSentence(slot, "  One two ", "\xD2\xBB", "Media/One.MP3", 1, 100, 900), 2048);
    // With the flag at 0 the times 5 and 6 must not be stored, so the expected record does not set
    // them.
    EXPECT_EQ(bcPellowBook_WriteSentence(slot, "Three", nullptr, "a comment", 0, 5, 6), 2048);
    bcPellowBook_Close(slot);

    CSentence one = sentence("One two", "\xD2\xBB");
    one.SetComment("Media/One.MP3");
    one.SetSoundFile("Media/One.MP3");
    one.start = 100;
    one.end = 900;
    CSentence three = sentence("Three");
    three.SetComment("a comment");
    const std::string expected = bytesOf({one, three});
    // Comparing raw bytes also covers the parts of a record that no getter shows.
    EXPECT_EQ(cvn::test::readFile("w.dat"), expected);

    // Changing one record through a slot rewrites only that record's bytes.
    const int again = bcPellowBook_Open("w.dat", "r+b");
    EXPECT_EQ(bcSentence_SetDegree(again, 1, 1), 2048);
    bcPellowBook_Close(again);
    three.degree = 1;
    EXPECT_EQ(cvn::test::readFile("w.dat"), bytesOf({one, three}));
}

TEST(BookSlots, WriteSentenceDropsTheCachedRecord) {
    cvn::test::TempHome home;
    SlotGuard guard;
    writeBook("w.dat", {sentence("old")});
    const int slot = bcPellowBook_Open("w.dat", "r+b");
    char buffer[2000];
    // Loads record 0 into the slot's cache, where the write below has to replace or drop it.
    bcSentence_GetPureEnglish(slot, 0, buffer);
    EXPECT_STREQ(buffer, "old");
    // Moves the position back to record 0, so the write overwrites it and does not add a record.
    bcPellowBook_Rewind(slot);
    bcPellowBook_WriteSentence(slot, "new", nullptr, nullptr, 0, 0, 0);
    // A setter on record 0 must not write the old English back.
    EXPECT_EQ(bcSentence_SetDegree(slot, 0, 1), 2048);
    bcPellowBook_Close(slot);
    const auto records = readBook("w.dat");
    // Both changes survive: the setter worked on the newly written record.
    EXPECT_EQ(records[0].GetEnglishText(), "new");
    EXPECT_EQ(records[0].degree, 1);
}

TEST(BookSlots, BadSlotsAndRecordNumbersFail) {
    cvn::test::TempHome home;
    SlotGuard guard;
    writeBook("b.dat", {sentence("a b")});
    const int open = bcPellowBook_Open("b.dat", "r+b");
    // Opened and closed at once to get a number that is in range but no longer in use.
    const int closed = bcPellowBook_Open("b.dat", "rb");
    bcPellowBook_Close(closed);
    struct Target {
        int slot, record;
    } targets[] = {{0, 0}, {10, 0}, {-1, 0}, {closed, 0}, {open, 1}, {open, -1}, {open, 1 << 24}};
    // Slots 0, 10 and -1 are out of range, and record 1 is one past the book's only record. Record
    // 1 << 24 would start at byte 2^24 * 2^11 = 2^35, which does not fit in 32 bits.
    for (const Target& t : targets) {
        char buffer[2000] = "junk";
        // Start values that no failed call returns, so an output left untouched would show.
        int s = 5, e = 5, marked = 5;
        EXPECT_EQ(bcSentence_GetPureEnglish(t.slot, t.record, buffer), 0);
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(bcSentence_GetWordMean(t.slot, t.record, "a", buffer), -1);
        // The pointer is still the caller's buffer; the failure shows in the empty text.
        EXPECT_EQ(bcSentence_GetSrcSndFile(t.slot, t.record, buffer), buffer);
        EXPECT_STREQ(buffer, "");
        bcSentence_GetSrcSndFilePos(t.slot, t.record, &s, &e);
        EXPECT_EQ(s, -1);
        EXPECT_EQ(bcSentence_GetSrcSndInfo(t.slot, t.record, buffer, &s, &e), -1);
        EXPECT_EQ(bcSentence_GetDegree(t.slot, t.record), 0);
        EXPECT_EQ(bcSentence_IsParaStart(t.slot, t.record), 0);
        EXPECT_EQ(bcSentence_SetDegree(t.slot, t.record, 1), -1);
        EXPECT_EQ(bcSentence_Modify(t.slot, t.record, "x", nullptr, nullptr), -1);
        EXPECT_EQ(bcSentence_SetKeywordByNo(t.slot, t.record, 0, 1, 0, &marked), -1);
        // The mark result is cleared even though the record was never reached.
        EXPECT_EQ(marked, 0);
    }
    for (int slot : {0, 10, closed}) {
        EXPECT_EQ(bcPellowBook_GetNextSentence(slot, nullptr, nullptr, nullptr), -1);
        EXPECT_EQ(bcPellowBook_WriteSentence(slot, "x", nullptr, nullptr, 0, 0, 0), -1);
        EXPECT_EQ(bcPellowBook_GetLessonInfo(slot, 0, nullptr, nullptr, nullptr), -1);
        EXPECT_EQ(bcPellowBook_Rewind(slot), -1);
        EXPECT_EQ(bcPellowBook_Close(slot), -1);
    }
    // None of the refused calls has added a record.
    EXPECT_EQ(readBook("b.dat").size(), 1u);
}

TEST(BookSlots, ReadOnlyBooksRefuseChangesAndReadThenWriteWorks) {
    cvn::test::TempHome home;
    SlotGuard guard;
    writeBook("b.dat", {sentence("one"), sentence("two")});
    const int readOnly = bcPellowBook_Open("b.dat", "rb");
    // The book was opened with "rb", so the change fails when the record is written back.
    EXPECT_EQ(bcSentence_SetDegree(readOnly, 0, 1), -1);
    EXPECT_EQ(bcSentence_GetDegree(readOnly, 0), 0);  // the refused change is not kept
    EXPECT_EQ(bcPellowBook_WriteSentence(readOnly, "x", nullptr, nullptr, 0, 0, 0), -1);
    bcPellowBook_Close(readOnly);

    const int slot = bcPellowBook_Open("b.dat", "r+b");
    // Reading record 0 moves the position to record 1, which is where the following write lands.
    EXPECT_EQ(bcPellowBook_GetNextSentence(slot, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(bcPellowBook_WriteSentence(slot, "second", nullptr, nullptr, 0, 0, 0), 2048);
    bcPellowBook_Close(slot);
    const auto records = readBook("b.dat");
    // Still two records: the write replaced "two" and did not append.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].GetEnglishText(), "one");
    EXPECT_EQ(records[1].GetEnglishText(), "second");
}
