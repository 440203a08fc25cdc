// Builds small sentence books on disk for the tests.
#pragma once

#include <string>
#include <vector>

#include "sentence.h"
#include "test_env.h"

namespace booktest {

// Leaves titleFlag as Clear set it, which is what sets it apart from title().
inline CSentence sentence(const std::string& english, const std::string& chinese = "") {
    CSentence s{};
    s.Clear();
    s.SetEnglish(english);
    s.SetChinese(chinese);
    return s;
}

// A title keeps its name in the Chinese field and has no English.
inline CSentence title(const std::string& name) {
    CSentence s{};
    s.Clear();
    s.SetChinese(name);
    s.titleFlag = 1;
    return s;
}

inline CSentence filler() {
    CSentence s{};
    s.Clear();
    // Set after Clear, which would overwrite the zeros if it came later.
    s.start = s.end = 0;
    s.fillerMark = kFillerMark;
    return s;
}

// Records lie back to back without a header, so record n starts at n * kSize.
inline std::string bytesOf(const std::vector<CSentence>& records) {
    std::string out;
    for (const CSentence& r : records) {
        unsigned char b[CSentence::kSize];
        r.toBytes(b);
        out.append(reinterpret_cast<char*>(b), sizeof b);
    }
    return out;
}

// Writes the file directly and not through a slot, so a test can change a book that is open.
inline void writeBook(const std::string& path, const std::vector<CSentence>& records) {
    cvn::test::writeFile(path, bytesOf(records));
}

inline std::vector<CSentence> readBook(const std::string& path) {
    const std::string bytes = cvn::test::readFile(path);
    std::vector<CSentence> r;
    // A partial record at the end is left out, and an empty file gives an empty list.
    for (std::size_t i = 0; i + CSentence::kSize <= bytes.size(); i += CSentence::kSize) {
        CSentence s{};
        s.fromBytes(reinterpret_cast<const unsigned char*>(bytes.data() + i));
        r.push_back(s);
    }
    return r;
}

}  // namespace booktest
