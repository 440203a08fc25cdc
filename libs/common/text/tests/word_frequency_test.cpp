// The word rules of the frequency count, the form maps and word book that
// steer it, and the one-line meanings it writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "test_env.h"
#include "text/word_frequency.h"
#include "text_fixtures.h"

using namespace hxcomm;
using cvn::test::TempHome;

namespace {

// Gives the count as "word:count" strings in alphabetical order, so that a whole result compares
// in one expression. Default rules mean no book, no form maps and no proper nouns.
std::vector<std::string> counted(std::string_view text, const CountRules& rules = {}) {
    WordFrequencyMap counts;
    CountWordsOfText(text, counts, rules);
    std::vector<std::string> out;
    for (const WordCount& w : counts.alphabetical()) out.push_back(w.word + ":" + std::to_string(w.count));
    return out;
}

using Words = std::vector<std::string>;

TEST(WordCounting, WordRules) {
    struct Case {
        std::string text;
        Words expected;
    };
    const std::string a198(198, 'a');
    // The texts are 8-bit ANSI, so two-byte Chinese characters only separate the words beside
    // them. Digits do the same, which leaves rd of 3rd. Single apostrophes and hyphens inside a
    // word belong to it, but quotes around it do not. CATS keeps its capitals in the first case,
    // while Apple and APPLE join apple further down.
    const Case cases[] = {
        {"Don't count the cat's CATS, John's cat.", {"cat:2", "CATS:1", "count:1", "john:1"}},
        {"I\xE2\x80\x99ve I\xA1\xAFve", {}},  // typographic apostrophes end words: "I" and "ve" are dropped
        {"I've", {"I've:1"}},
        {"Apple apple APPLE", {"apple:3"}},
        {"THE The the a A x isn't can't o''clock", {}},
        {"'quoted' rock'n'roll well-known 3rd", {"quoted:1", "rd:1", "rock'n'roll:1", "well-known:1"}},
        {std::string(200, 'a'), {a198 + ":1"}},  // the 199th letter is lost, the 200th alone is too short
        {std::string(201, 'a'), {"aa:1", a198 + ":1"}},
        {"\xC4\xE3\xBA\xC3word\xA3\xACnext", {"next:1", "word:1"}},
        {"go-go go--go -- '' -'", {"--:1", "go--go:1", "go-go:1"}},
    };
    // The text is cut in the failure message because two cases are 200 letters or longer.
    for (const Case& c : cases) EXPECT_EQ(counted(c.text), c.expected) << c.text.substr(0, 40);
}

TEST(WordCounting, FormsMergeOnlyWithBothMaps) {
    IrregularFormMap irregular;
    irregular.Add("went", "go");
    // The capitalised form has its own entry because the lookup without merging uses the word as
    // written.
    irregular.Add("Went", "go");
    irregular.Add("was", "be");
    const std::string text = "go went Went was gone";
    // The braces fill the rules in this order: book, selection, merge, irregular forms, proper
    // nouns. With no map at all, Went simply joins went.
    EXPECT_EQ(counted(text, {nullptr, 0, false, nullptr, nullptr}),
              (Words{"go:1", "gone:1", "was:1", "went:2"}));
    // Without merging, a capitalised word still finds its base as written.
    EXPECT_EQ(counted(text, {nullptr, 0, false, &irregular, nullptr}),
              (Words{"go:2", "gone:1", "was:1", "went:1"}));
    // Merging brings went and Went to go, 1 + 1 + 1 = 3. was stays as it is although the map gives
    // be for it, and gone has no entry here.
    EXPECT_EQ(counted(text, {nullptr, 0, true, &irregular, nullptr}), (Words{"go:3", "gone:1", "was:1"}));

    WordSet proper{"Went", "John"};
    // Went would become go through the map, but the proper nouns come first. john in small letters
    // is counted under John.
    EXPECT_EQ(counted("Went John john", {nullptr, 0, false, &irregular, &proper}),
              (Words{"John:2", "Went:1"}))
        << "proper nouns are counted as written";
}

TEST(WordCounting, SelectionByBook) {
    WordSet book{"go", "cat"};
    const std::string text = "go cat dog dog";
    // 1 keeps the words in the book, 2 those outside it and 3 both. Any other number tried here,
    // such as 4, counts nothing.
    EXPECT_EQ(counted(text, {&book, 1, false, nullptr, nullptr}), (Words{"cat:1", "go:1"}));
    EXPECT_EQ(counted(text, {&book, 2, false, nullptr, nullptr}), (Words{"dog:2"}));
    EXPECT_EQ(counted(text, {&book, 3, false, nullptr, nullptr}).size(), 3u);
    EXPECT_EQ(counted(text, {&book, 4, false, nullptr, nullptr}), Words{});
}

TEST(WordCounting, FrequencyOrderKeepsWordOrderForEqualCounts) {
    WordFrequencyMap counts;
    CountWordsOfText("pear apple fig fig pear kiwi", counts, {});
    std::vector<std::string> order;
    // fig and pear both have 2, and fig comes first because the alphabetical list that goes in has
    // it first. apple and kiwi follow with 1 each.
    for (const WordCount& w : frequencyOrder(counts.alphabetical())) order.push_back(w.word);
    EXPECT_EQ(order, (Words{"fig", "pear", "apple", "kiwi"}));
}

TEST(WordForms, FilesBookAndForms) {
    TempHome home;
    // Three whole records and 100 stray bytes. The second go must not replace or extend the first
    // one.
    cvn::test::writeFile(
        home.path("forms.dat"),
        texttest::wordFormsFile({{"go", "goes|went|gone|going"}, {"be", "was|were"}, {"go", "ignored"}}) +
            std::string(100, 'x'));
    cvn::test::writeFile(home.path("irregular.dat"),
                         texttest::irregularFormsFile({{"went", "go"}, {"gone", "go"}}));
    WordFormsMap forms;
    LoadWordFormsFile("forms.dat", forms);
    EXPECT_EQ(forms.size(), 2u) << "a repeated base keeps its first entry; a part-record is ignored";
    // The forms come back in the order of the file, split at the bars and not sorted.
    EXPECT_EQ(GetWordForms(forms, "go"), (Words{"goes", "went", "gone", "going"}));
    EXPECT_EQ(GetWordForms(forms, "run"), Words{});
    IrregularFormMap irregular;
    LoadIrregularFormsFile("irregular.dat", irregular);
    EXPECT_EQ(irregular.BaseForm("gone"), "go");
    // A file that is missing leaves the map empty without any other sign, so callers test Empty().
    IrregularFormMap none;
    LoadIrregularFormsFile("missing.dat", none);
    EXPECT_TRUE(none.Empty());

    // The walk over the growing set visits forms that sort after their word.
    cvn::test::writeFile(home.path("chain.dat"), texttest::wordFormsFile({{"a1", "z1"}, {"z1", "z2"}}));
    WordFormsMap chain;
    LoadWordFormsFile("chain.dat", chain);
    // Only a1 is in the set at first. It brings in z1, and z1 brings in z2 during the same walk.
    WordSet set{"a1"};
    AddWordFormsToSet(set, chain);
    EXPECT_EQ(set, (WordSet{"a1", "z1", "z2"}));
}

TEST(OneLineMeanings, JoinedAndCutOnACharacterBoundary) {
    const std::string chinese = platform::codepage::utf8ToAnsi("苹果");
    struct Case {
        std::string meaning;
        std::string expected;
    };
    // A CRLF or a lone LF becomes one blank, even at the end, hence "eat " in the second case. 83
    // letters and 4 bytes of Chinese are 87, and a cut at 84 would split the first character, so
    // it falls back to 83. The case with 90 letters before the break has no earlier break to
    // return to and is cut at 84.
    const Case cases[] = {
        {"n. " + chinese, "n. " + chinese},
        {"n. apple\r\nv. eat\n", "n. apple v. eat "},
        {std::string(83, 'x') + chinese,
         std::string(83, 'x')},  // one line of 87 bytes: cut at 84, not dropped
        {std::string(90, 'y'), std::string(84, 'y')},
        {"n. apple\r\n" + std::string(90, 'z'), "n. apple"},  // cut where its last line break was
        {std::string(90, 'w') + "\r\nshort", std::string(84, 'w')},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(OneLineMeaning(c.meaning), c.expected) << c.meaning.substr(0, 20);
}

}  // namespace
