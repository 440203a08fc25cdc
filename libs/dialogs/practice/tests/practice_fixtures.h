// Sentence books for the practice tests, written record by record (texts given
// in UTF-8, stored in the books' ANSI code page).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "record_file.h"
#include "sentence.h"

namespace practice_test {

// Builds sentence books for tests from plain specs and reads single records back. A spec comes
// from one of the small builders and may pass through withSound; makeRecord turns it into a
// CSentence, and writeBook appends the records in the order of its list, so a spec's place in the
// list is its place in the book. The defaults describe an untitled sentence without sound, with -1
// for both ends of the span.
struct RecordSpec {
    std::string english;
    std::string chinese;
    int degree = 0;
    bool title = false;
    bool filler = false;
    std::string sound;
    int start = -1;
    int end = -1;
};

inline RecordSpec sentence(std::string english, std::string chinese = "", int degree = 0) {
    RecordSpec s;
    s.english = std::move(english);
    s.chinese = std::move(chinese);
    s.degree = degree;
    return s;
}
inline RecordSpec titleRecord(std::string english) {
    RecordSpec s = sentence(std::move(english));
    s.title = true;
    return s;
}
inline RecordSpec fillerRecord() {
    RecordSpec s;
    s.filler = true;
    return s;
}
inline RecordSpec withSound(RecordSpec s, std::string path, int start, int end) {
    s.sound = std::move(path);
    s.start = start;
    s.end = end;
    return s;
}

// The record is cleared before the setters run, so fields the spec leaves alone keep their cleared
// state. Only the Chinese is converted to the code page; the English goes in byte for byte, which
// keeps mark bytes such as \x03 and \x04 intact.
inline CSentence makeRecord(const RecordSpec& spec) {
    CSentence r{};
    r.Clear();
    r.SetEnglish(spec.english);
    r.SetChinese(platform::codepage::utf8ToAnsi(spec.chinese));
    if (!spec.sound.empty()) r.SetSoundFile(spec.sound);
    r.degree = spec.degree;
    r.start = spec.start;
    r.end = spec.end;
    if (spec.title) r.titleFlag = 1;
    if (spec.filler) r.fillerMark = kFillerMark;
    return r;
}

inline void writeBook(const std::filesystem::path& path, const std::vector<RecordSpec>& specs) {
    TCSentenceFile book;
    book.SetFileName(path.string());
    book.OpenWithModeText("wb");
    for (const RecordSpec& spec : specs) book.Append(makeRecord(spec));
    book.Close();
}

inline CSentence readBookRecord(const std::filesystem::path& path, int n) {
    TCSentenceFile book;
    book.SetFileName(path.string());
    book.OpenWithModeText("rb");
    CSentence r{};
    r.Clear();
    book.ReadRecord(n, r);
    return r;
}

}  // namespace practice_test
