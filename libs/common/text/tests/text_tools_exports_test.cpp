// Every documented function of the word tools resolves in the built library by
// its exact name; the file sum and scrambled samples.
#include <gtest/gtest.h>

#include <string>

#include "export_check.h"
#include "test_env.h"
#include "text/scramble_keys.h"
#include "text/word_tools_exports.h"

using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

TEST(WordToolExports, EveryNameResolves) {
    cvn::test::expectExports("libhxcomm2013.so", {
                                                     "vcCountWordFreq",           "vcCountWordFreqEx",
                                                     "vcExportWordFreqTxt",       "vcExportWordFreqRtf",
                                                     "vcConvertYoudaoNotebook",   "vcConvertVeskoNotebook",
                                                     "vcCreatePocketPrintFile",   "vcOpenCardWordTmp",
                                                     "vcCloseCardWordTmp",        "vcGetWordFromRealCardFile",
                                                     "vcGetMeanFromRealCardFile", "vcGetPronFromRealCardFile",
                                                     "vcPreparePrintedCardMean",  "vcSkipRealCardFileToBack",
                                                     "vcOpenExportFile",          "vcWriteExportFile",
                                                     "vcCloseExportFile",         "vcESample",
                                                     "vcIfSimularWords",          "vcFileSum",
                                                 });
}

TEST(FileSum, SignedBytes) {
    TempHome home;
    struct Case {
        std::string bytes;
        int sum;
    };
    const Case cases[] = {
        {"\x01\x02\xFF", 2}, {"\x80", 128}, {"", 0}, {std::string(1000, '\xFF'), 1000}, {"ab", 195}};
    for (const Case& c : cases) {
        writeFile(home.path("f.bin"), c.bytes);
        EXPECT_EQ(vcFileSum("f.bin"), c.sum) << c.bytes.size();
    }
    EXPECT_EQ(vcFileSum("missing.bin"), -1);
}

TEST(Sample, ScrambledBeginningUpToTheEightiethWrittenLineEnd) {
    TempHome home;
    auto unscrambled = [&] {
        std::string sample = readFile(home.path("sample.dat"));
        for (std::size_t i = 0; i < sample.size(); ++i)
            sample[i] = static_cast<char>(sample[i] ^ hxcomm::kSampleKey[i % 10]);
        return sample;
    };
    // The line ends counted are the written, scrambled bytes: plain text never
    // scrambles to one, so the whole text goes in, far past its 80th line.
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\r\n";
    writeFile(home.path("source.txt"), text);
    EXPECT_EQ(vcESample("source.txt", "sample.dat"), 0);
    EXPECT_EQ(unscrambled(), text);
    // Bytes that scramble to LF and CR stop it at the 80th of them.
    std::string ends;
    for (std::size_t i = 0; i < 200; ++i)
        ends += static_cast<char>(hxcomm::kSampleKey[i % 10] ^ (i % 2 ? '\r' : '\n'));
    writeFile(home.path("ends.bin"), ends);
    EXPECT_EQ(vcESample("ends.bin", "sample.dat"), 0);
    EXPECT_EQ(unscrambled(), ends.substr(0, 80));
    EXPECT_EQ(vcESample("missing.txt", "sample.dat"), -1);
    EXPECT_EQ(vcESample("source.txt", "no/folder/sample.dat"), -1);
}

}  // namespace
