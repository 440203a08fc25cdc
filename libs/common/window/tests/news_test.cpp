// The news channel: counting new lines against the counter file and recording
// the last message seen.
#include "window/news.h"

#include <gtest/gtest.h>

#include <array>

#include "test_env.h"

namespace {

class NewsTest : public ::testing::Test {
protected:
    void write(const char* name, std::string_view text) {
        cvn::test::writeFile(hxnews::channelFolder() / name, text);
    }
    cvn::test::TempHome home;
};

TEST_F(NewsTest, CountsLinesNewerThanTheCounter) {
    struct Case {
        const char* counter;  // nullptr: no counter file
        const char* list;
        int expected;
    } cases[] = {
        {"12", "11.a\n12.b\n13.c\n20.d\n", 2},
        {"12", "13.a\n\n14.b\n", 1},     // an empty line ends the list
        {"7\r\n", "7.a\r\n8.b\r\n", 1},  // a line end after the number is allowed
        {nullptr, "1.a\n2.b\n", 2},      // no counter: nothing seen yet
        {"12344", "12345.x\n", 1},       // no dot in five characters: the five are the number
        {"abc", "1.a\n", 1},             // no leading digits reads as 0
    };
    for (const Case& c : cases) {
        std::filesystem::remove(hxnews::channelFolder() / "corvaneadv.no");
        if (c.counter) write("corvaneadv.no", c.counter);
        write("corvaneadv.txt", c.list);
        EXPECT_EQ(vcIfNewMsgExist(nullptr), c.expected) << c.list;
    }
    EXPECT_EQ(hxnews::lineNumber("12345.x"), 12345);
    EXPECT_EQ(hxnews::lineNumber("3.three"), 3);
}

TEST_F(NewsTest, MissingListGivesMinusTwoAndStillThePath) {
    std::array<char, 260> path{};
    EXPECT_EQ(vcIfNewMsgExist(path.data()), -2);
    EXPECT_NE(std::string(path.data()).find("corvaneadv.txt"), std::string::npos);
    EXPECT_EQ(vcIfNewMsgExistForVoskel(path.data()), -2);
    EXPECT_NE(std::string(path.data()).find("cvnvsadv.txt"), std::string::npos);
}

TEST_F(NewsTest, LastViewedIsWrittenAlone) {
    vcInitZuvAdv();  // guarded accesses work the same
    EXPECT_EQ(vcSetMaxViewedMsg(25), 1);
    EXPECT_EQ(cvn::test::readFile(hxnews::channelFolder() / "corvaneadv.no"), "25");
    write("corvaneadv.txt", "24.a\n25.b\n26.c\n");
    EXPECT_EQ(vcIfNewMsgExist(nullptr), 1);
    vcEndZuvAdv();
    vcSetMaxViewedMsgForVoskel(3);
    EXPECT_EQ(cvn::test::readFile(hxnews::channelFolder() / "cvnvsadv.no"), "3");
}

}  // namespace
