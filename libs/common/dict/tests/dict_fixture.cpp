/*
 * Builds a small dictionary for tests by passing word-list rows through the real row parser and
 * writer, and returns the paths of the two files under the given home. An empty row list selects
 * the built-in words.
 */
#include "dict_fixture.h"

#include <gtest/gtest.h>

#include "dict/dict_builder.h"

namespace cvn::test {

SmallDictionary writeSmallDictionary(const TempHome& home, const std::vector<std::string>& rows) {
    static const std::vector<std::string> kDefaultRows = {
        "# word\tphonetic\tmeaning\tenglish\texamples\tphrases\trelated\tsynonyms",
        "big\tbɪɡ\tadj. 大的\tof more than average size\tA big house. | 一座大房子。\tbig deal | 大事\t\tlarge, huge",
        "box\tbɒks\tn. 盒子",
        "cat\tkæt\tn. 猫",
        "large\tlɑːdʒ\tadj. 大的",
        "like\tlaɪk\tv. 喜欢",
        "Like\tlaɪk\tprep. 像",
        "make\tmeɪk\tv. 制造",
        "run\trʌn\tv. 跑",
        "stop\tstɒp\tv. 停止",
        "study\tˈstʌdi\tv. 学习",
        "sudden\tˈsʌdn\tadj. 突然的",
        "tall\ttɔːl\tadj. 高的",
        "walk\twɔːk\tv. 走",
        "zebra\t\tn. 斑马",
    };
    std::vector<dictbuild::Entry> entries;
    for (const std::string& row : rows.empty() ? kDefaultRows : rows) {
        dictbuild::Entry entry;
        if (dictbuild::entryFromRow(row, &entry)) entries.push_back(std::move(entry));
    }
    SmallDictionary dict{home.path("small.idx").string(), home.path("small.lib").string()};
    // The default rows start with a heading line that gives no entry, so 15 rows must yield 14; a
    // caller's rows must all be accepted. EXPECT is used since ASSERT needs a function returning
    // void.
    EXPECT_EQ(dictbuild::writeDictionary(std::move(entries), dict.indexPath, dict.textPath),
              static_cast<long>((rows.empty() ? kDefaultRows : rows).size() - (rows.empty() ? 1 : 0)));
    return dict;
}

}  // namespace cvn::test
