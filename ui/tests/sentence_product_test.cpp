// The hand-off to the sentence product: the file's lines with and without the
// comment, and a message for each way the hand-off can fail.
#include "ui/handoff/sentence_product.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "qt_core_app.h"
#include "test_env.h"

namespace fs = std::filesystem;
using namespace sentenceproduct;
using cvn::test::readFile;

namespace {

void standInProduct(const fs::path& folder) {
    fs::create_directories(folder);
    cvn::test::writeFile(folder / "pellow", "#!/bin/sh\necho \"$@\" > started.txt\n");
    fs::permissions(folder / "pellow", fs::perms::owner_all);
}

TEST(SentenceProductHandOff, WritesTheLinesAndStartsTheProgram) {
    cvn::test::TempHome home;
    const fs::path product = home.root() / "sentence product";
    standInProduct(product);
    struct Case {
        HandOffText text;
        std::string bytes;
    };
    // "你好" in code page 936.
    for (const Case& c : {Case{{"Hello.", QString::fromUtf8("你好")}, "Hello.\r\n\xC4\xE3\xBA\xC3\r\n"},
                          Case{{"Hello.", "", QString("A note.")}, "Hello.\r\n\r\nA note.\r\n"},
                          Case{{"Hello.", "", QString("A note."), false}, "Hello.\r\n\r\nA note."}}) {
        fs::remove(product / "started.txt");
        EXPECT_EQ(handOff(product, c.text), HandOffResult::Started);
        EXPECT_EQ(readFile(product / "DigestFile.txt"), c.bytes);
        EXPECT_TRUE(
            cvn::test::waitFor([&] { return readFile(product / "started.txt") == "DigestFile\n"; }, 10000))
            << "the program was started in its folder with DigestFile";
    }
    EXPECT_TRUE(handOffMessage(HandOffResult::Started, product).isEmpty());
}

TEST(SentenceProductHandOff, EveryFailureIsSaid) {
    cvn::test::TempHome home;
    // A folder that does not exist: nothing written, nothing made.
    const fs::path missing = home.root() / "missing" / "folder";
    EXPECT_EQ(handOff(missing, {"Hello.", ""}), HandOffResult::NotWritten);
    EXPECT_FALSE(fs::exists(home.root() / "missing"));
    EXPECT_TRUE(handOffMessage(HandOffResult::NotWritten, missing).contains("DigestFile.txt"));

    // A folder without the program.
    const fs::path empty = home.root() / "empty";
    fs::create_directories(empty);
    EXPECT_EQ(handOff(empty, {"Hello.", ""}), HandOffResult::NoProgram);
    EXPECT_EQ(handOffMessage(HandOffResult::NoProgram, empty),
              QString::fromUtf8("您现在没有安装《Pellow》，所以无法使用本功能"));

    // A program that cannot run.
    const fs::path broken = home.root() / "broken";
    fs::create_directories(broken);
    cvn::test::writeFile(broken / "pellow", "not a program");
    fs::permissions(broken / "pellow", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(handOff(broken, {"Hello.", ""}), HandOffResult::NotStarted);
    EXPECT_TRUE(handOffMessage(HandOffResult::NotStarted, broken).contains("pellow"));

    // The caller's own step says no: the program is not started.
    const fs::path product = home.root() / "product";
    standInProduct(product);
    EXPECT_EQ(handOff(product, {"Hello.", ""}, [] { return false; }), HandOffResult::Stopped);
    EXPECT_TRUE(handOffMessage(HandOffResult::Stopped, product).isEmpty());
    cvn::test::pump(300);
    EXPECT_FALSE(fs::exists(product / "started.txt"));
}

}  // namespace
