// Helpers of the question-bank tests: GBK text, raw record fields of a bank
// file, and a realistic bank text as people write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "test_env.h"

namespace banktest {

// UTF-8 source text as the ANSI (GBK) bytes the banks hold.
std::string gbk(std::string_view utf8);
std::string utf8(std::string_view ansi);

// A field of record n of a choice-question file's bytes (plain).
std::string recordText(const std::string& file, int n, int offset, int size);
std::int32_t recordInt(const std::string& file, int n, int offset);

// Writes a text file in the program folder (GBK when given UTF-8 through gbk()).
void writeText(const cvn::test::TempHome& home, std::string_view name, std::string_view bytes);

// A bank text of three questions written the way teachers write them: Chinese
// comments, knowledge, difficulty and class lines, a comment block, indented
// choices and a question repeated at the end (in GBK).
std::string realisticBankText();

// The realistic bank imported with the label "U3" into "bank.dat" (its
// repeated question listed in "dups.txt"), its test page in a file and in
// memory, and a fill-blank bank of its completed sentences with its page.
struct RealisticPages {
    int importResult = 0;
    std::string choicePage = "page.htm";
    std::string memoryPage = "memory.htm";
    std::string fillPage = "fill.htm";
};
RealisticPages writeRealisticPages(const cvn::test::TempHome& home);

}  // namespace banktest
