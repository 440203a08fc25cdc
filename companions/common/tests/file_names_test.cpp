// The file-name rules of the companion programs.
#include <gtest/gtest.h>

#include "file_names.h"

namespace {

using namespace companions;

TEST(FileNames, FileClassByTheTextAfterTheLastDot) {
    const struct {
        const char* path;
        int type;
    } cases[] = {
        {"a.mp3", 0},  {"A.MP3", 0}, {"x.mpg", 0},     {"x.Mpeg", 0},        {"x.mpga", 0},
        {"x.mpa", 0},  {"x.wav", 1}, {"x.WAV", 1},     {"x.rm", 2},          {"song.Ram", 2},
        {"x.wave", 4}, {"nodot", 4}, {"a.wav.mp3", 0}, {"dir.mp3\\file", 4}, {"", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(GetFileType(QString::fromUtf8(c.path)), c.type) << c.path;
}

TEST(FileNames, Tails) {
    EXPECT_EQ(GetFileTail("a.b.wav"), "wav") << "the text after the second dot";
    EXPECT_EQ(GetFileTail("nodot"), "");
}

}  // namespace
