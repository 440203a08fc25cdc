// The sheet's rules: the list box order, marking, trying again and the option
// numbers of the printed choice list.
#include <gtest/gtest.h>

#include "exercises/cloze/cloze_sheet.h"

namespace cloze {
namespace {

TEST(ClozeSheet, TheWordListSortsAsASortedListBoxIgnoringAsciiCase) {
    WordList list;
    for (const char* word : {"the", "Zoo", "apple", "The", "zebra", "Apple", "b"}) list.add(word);
    EXPECT_EQ(list.words(), QStringList({"apple", "Apple", "b", "the", "The", "zebra", "Zoo"}));
    // A word equal to entries goes after them; removing keeps the order.
    EXPECT_EQ(list.add("THE"), 5);
    list.removeAt(0);
    list.removeAt(99);
    EXPECT_EQ(list.words(), QStringList({"Apple", "b", "the", "The", "THE", "zebra", "Zoo"}));
}

TEST(ClozeSheet, AnAnswerIsRightOnlyWhenItMatchesButForAsciiCase) {
    const struct {
        const char* typed;
        const char* answer;
        bool right;
    } cases[] = {
        {"Jerry", "Jerry", true},   {"jERRY", "Jerry", true},   {"", "Jerry", false},
        {" Jerry", "Jerry", false}, {"Jerry ", "Jerry", false}, {"Jery", "Jerry", false},
        {"café", "CAFÉ", false},    {"CAFé", "café", true},     {"   ", "Jerry", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isRightAnswer(QString::fromUtf8(c.typed), QString::fromUtf8(c.answer)), c.right)
            << c.typed << " / " << c.answer;
}

TEST(ClozeSheet, MarkingAndTryingAgain) {
    const std::vector<BlankState> blanks = {{0, "jerry", "Jerry", false},
                                            {1, "", "cheese", false},
                                            {2, "Jerry ", "Jerry", false},
                                            {3, "a", "a", true}};
    const Marking m = markBlanks(blanks);
    EXPECT_EQ(m.total, 4);
    EXPECT_EQ(m.right, 2);
    EXPECT_TRUE(m.anyWrong());
    ASSERT_EQ(m.marks.size(), 4u);
    EXPECT_EQ(m.marks[0].text, "Jerry");
    EXPECT_EQ(m.marks[1].text, "[cheese]");
    EXPECT_EQ(m.marks[2].text, "[Jerry]");
    EXPECT_TRUE(m.marks[3].right);
    EXPECT_FALSE(markBlanks({}).anyWrong());

    // Every word goes back; only blanks not marked right are emptied, the first takes the focus.
    std::vector<BlankState> after = blanks;
    after[0].hidden = true;
    const Retry r = retryBlanks(after);
    EXPECT_EQ(r.words, QStringList({"Jerry", "cheese", "Jerry", "a"}));
    EXPECT_EQ(r.emptied, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.focus, 1);
    EXPECT_EQ(retryBlanks({{0, "x", "x", true}}).focus, -1);
}

TEST(ClozeSheet, TheKeptSheetRemembersRightBlanksAcrossTries) {
    BlankSheet sheet;
    sheet.assign({{4, "", "Jerry", false}, {5, "", "cheese", false}, {6, "", "Jerry", false}});
    // A value missing at the end counts as empty.
    Marking m = sheet.mark({"JERRY", "chess"});
    EXPECT_EQ(m.right, 1);
    EXPECT_EQ(m.marks[2].text, "[Jerry]");
    Retry r = sheet.retry();
    EXPECT_EQ(r.emptied, (std::vector<int>{5, 6}));
    EXPECT_EQ(r.focus, 5);
    EXPECT_EQ(r.words, QStringList({"Jerry", "cheese", "Jerry"}));

    // A blank once right stays hidden even when its value is later wrong (the page
    // never shows it again); the others are marked afresh.
    m = sheet.mark({"", "cheese", "Jerry"});
    EXPECT_EQ(m.right, 2);
    EXPECT_TRUE(sheet.blanks()[0].hidden);
    EXPECT_TRUE(sheet.blanks()[1].hidden);
    r = sheet.retry();
    EXPECT_TRUE(r.emptied.empty());
    EXPECT_EQ(r.focus, -1);
}

TEST(ClozeSheet, OptionNumbersShareANumberOnlyBetweenEqualNeighbours) {
    const QStringList list = {"apple", "the", "the", "The", "zoo"};
    EXPECT_EQ(optionNumber(list, "apple"), 1);
    EXPECT_EQ(optionNumber(list, "the"), 2);
    EXPECT_EQ(optionNumber(list, "The"), 3);
    EXPECT_EQ(optionNumber(list, "zoo"), 4);
    EXPECT_EQ(optionNumber(list, "ZOO"), 0);
    // Equal words apart (a capital between them): the first one's number.
    const QStringList apart = {"the", "The", "the"};
    EXPECT_EQ(optionNumber(apart, "the"), 1);
    EXPECT_EQ(optionNumber(apart, "The"), 2);
}

}  // namespace
}  // namespace cloze
