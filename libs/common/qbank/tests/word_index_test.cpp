// The word index over a bank's choices and its two walks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/messages.h"
#include "qbank/qbank_exports.h"
#include "test_env.h"
#include "text_fixtures.h"

using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

// The defaulted comparison lets a test check a whole walk with one EXPECT_EQ.
struct IndexEntry {
    std::string word;
    std::vector<int> questions;
    bool operator==(const IndexEntry&) const = default;
};

// Collects the entries left in one order. vcGetWordRefQtNum moves the cursor and gives the size,
// then vcGetWordRefQts fetches the list of the word just returned, so the two calls must stay in
// this sequence. A second walk of the same order finds nothing until the words are counted again.
std::vector<IndexEntry> walk(int byCount) {
    std::vector<IndexEntry> entries;
    char word[128];
    for (int n; (n = vcGetWordRefQtNum(word, byCount)) > 0;) {
        std::vector<int> questions(static_cast<std::size_t>(n));
        EXPECT_EQ(vcGetWordRefQts(questions.data(), byCount), n);
        entries.push_back({word, questions});
    }
    return entries;
}

// Writes one question per string, its choices joined by '|', and leaves the bank open. The caller
// closes the returned slot.
int bankWithChoices(const std::vector<std::string>& joinedChoices) {
    const int slot = vcChoiceQtFile_Open("bank.dat", "wb", 1);
    for (std::size_t i = 0; i < joinedChoices.size(); ++i)
        EXPECT_EQ(vcChoiceQtFile_SetAWholeQt(slot, static_cast<int>(i), 0, "q", joinedChoices[i].c_str(), ""),
                  1);
    return slot;
}

TEST(WordIndex, TokensFormsAndBothOrders) {
    TempHome home;
    writeFile(home.path("irregular.dat"), texttest::irregularFormsFile({{"went", "go"}, {"was", "be"}}));
    const int slot = bankWithChoices({
        "going|went|Went",          // 0
        "don't stop|the boy's|a",   // 1
        "stop, stop!|x|I",          // 2
        "was \"quick\"|rain?|boy",  // 3
        "stop;rain|boy.quick|go",   // 4
    });
    EXPECT_EQ(vcGetWordRefQts(std::vector<int>(8).data(), 0), -1) << "nothing returned yet";
    // "Went" is dropped for its capital, "don't" for its 't after the apostrophe, and "the" and
    // single letters are skipped. "boy's" counts as boy and "went" as go, while the repeated stop
    // in question 2 is listed once. That leaves seven words.
    EXPECT_EQ(vcChoiceQtFile_CountWordFreq(slot, 0, "irregular.dat", 0), 7);
    const std::vector<IndexEntry> byWord = walk(0);
    EXPECT_EQ(byWord, (std::vector<IndexEntry>{{"boy", {1, 3, 4}},
                                               {"go", {0, 4}},
                                               {"going", {0}},
                                               {"quick", {3, 4}},
                                               {"rain", {3, 4}},
                                               {"stop", {1, 2, 4}},
                                               {"was", {3}}}));
    EXPECT_EQ(vcGetWordRefQtNum(nullptr, 0), 0) << "at the end";
    // Each order has its own cursor, so this walk starts at the beginning although the other one
    // is used up.
    const std::vector<IndexEntry> byCount = walk(1);
    ASSERT_EQ(byCount.size(), 7u);
    std::vector<std::string> order;
    for (const IndexEntry& e : byCount) order.push_back(e.word);
    // The counts run 3, 3, 2, 2, 2, 1, 1, and words with equal counts stay alphabetical.
    EXPECT_EQ(order, (std::vector<std::string>{"boy", "stop", "go", "quick", "rain", "going", "was"}));

    // Without the forms file, went is a word of its own.
    EXPECT_EQ(vcChoiceQtFile_CountWordFreq(slot, 0, nullptr, 0), 8);
    // Counting again rewinds both cursors. "went" sorts after "was" and so comes last, at index 7.
    EXPECT_EQ(walk(0)[7], (IndexEntry{"went", {0}}));
    vcChoiceQtFile_Close(slot);
    EXPECT_EQ(vcChoiceQtFile_CountWordFreq(slot, 0, nullptr, 0), -1);
}

TEST(WordIndex, MoreQuestionsFirstThenWordOrder) {
    TempHome home;
    std::vector<std::string> choices;
    // Gives "often" to five questions, "zeta" and "alpha" to four and "rare" to three, so the tie
    // between the two in the middle tests the alphabetical rule.
    for (int i = 0; i < 5; ++i)
        choices.push_back(std::string("often") + (i < 4 ? "|zeta|alpha" : "") + (i < 3 ? "|rare" : ""));
    const int slot = bankWithChoices(choices);
    std::vector<long> progress;
    // The handler captures progress by reference, so it is unregistered before that vector goes
    // out of scope.
    const int bar =
        platform::ui::registerWindow([&](unsigned message, platform::ui::MessageParam w,
                                         platform::ui::MessageParam) -> platform::ui::MessageResult {
            if (message == 0x0402) progress.push_back(w);
            return 0;
        });
    EXPECT_EQ(vcChoiceQtFile_CountWordFreq(slot, 0, nullptr, bar), 4);
    platform::ui::unregisterWindow(bar);
    EXPECT_EQ(progress, (std::vector<long>{20, 40, 60, 80, 100})) << "after each record";
    std::vector<std::string> order;
    for (const IndexEntry& e : walk(1)) order.push_back(e.word + ":" + std::to_string(e.questions.size()));
    EXPECT_EQ(order, (std::vector<std::string>{"often:5", "alpha:4", "zeta:4", "rare:3"}));
    vcChoiceQtFile_Close(slot);
}

}  // namespace
