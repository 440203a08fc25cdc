// Text files read and written line by line (lessons, line files, LRC and SRT).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class CLineFile {
public:
    CLineFile() = default;
    explicit CLineFile(std::string_view path) : name_(path) {}
    CLineFile(const CLineFile&) = delete;
    CLineFile& operator=(const CLineFile&) = delete;
    ~CLineFile() { Close(); }

    void SetFileName(std::string_view path) {
        Close();
        name_ = path;
    }
    // 0 "rb", 1 "wb", 2 "r+b", 3 "ab"; 1, or -1 when the file does not open.
    int Open(int mode);
    void Close();
    bool isOpen() const { return stream_ != nullptr; }

    // Reads one whole line (any length), drops trailing blanks, tabs, CR and LF
    // and leading blanks and tabs. Returns the raw length read, -1 at the end.
    int ReadLine(std::string& line);
    // Text and CR LF; the text alone; one byte. False on a write error.
    bool WriteLine(std::string_view text);
    bool Write(std::string_view text);
    bool PutChar(char c);
    // False once any write failed (checked before the file counts as written).
    bool good() const { return stream_ && !failed_; }
    // Flushes and closes; false when anything failed to reach the file.
    bool finish();

private:
    std::string name_;
    std::FILE* stream_ = nullptr;
    bool failed_ = false;
};
