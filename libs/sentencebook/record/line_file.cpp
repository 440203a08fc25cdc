/*
 * Wraps one stdio stream for line-wise text. A write error is remembered in a flag until the next
 * successful or failed opening of the stream, so a caller can write many lines and ask finish once
 * at the end.
 */
#include "line_file.h"

#include "platform/paths.h"

int CLineFile::Open(int mode) {
    static const char* const kModes[] = {"rb", "wb", "r+b", "ab"};
    Close();
    if (mode < 0 || mode > 3) return -1;
    stream_ = platform::paths::openFile(name_, kModes[mode]);
    failed_ = false;
    return stream_ ? 1 : -1;
}

void CLineFile::Close() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
}

bool CLineFile::finish() {
    if (!stream_) return false;
    bool ok = !failed_ && std::fflush(stream_) == 0 && !std::ferror(stream_);
    // fclose stands first so that it runs even after an earlier failure; it can also report an
    // error of its own.
    ok = std::fclose(stream_) == 0 && ok;
    stream_ = nullptr;
    return ok;
}

int CLineFile::ReadLine(std::string& line) {
    line.clear();
    if (!stream_) return -1;
    std::string raw;
    int c;
    while ((c = std::getc(stream_)) != EOF) {
        raw += static_cast<char>(c);
        if (c == '\n') break;
    }
    // Tells the end of the file from a blank line: CR LF alone returns 2 with an empty text, so
    // callers must test the result, not the text.
    if (raw.empty()) return -1;
    std::size_t begin = 0, end = raw.size();
    while (end > 0 &&
           (raw[end - 1] == ' ' || raw[end - 1] == '\t' || raw[end - 1] == '\r' || raw[end - 1] == '\n'))
        --end;
    while (begin < end && (raw[begin] == ' ' || raw[begin] == '\t')) ++begin;
    line.assign(raw, begin, end - begin);
    return static_cast<int>(raw.size());
}

bool CLineFile::Write(std::string_view text) {
    if (!stream_) return false;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) failed_ = true;
    return !failed_;
}

bool CLineFile::WriteLine(std::string_view text) {
    return Write(text) && Write("\r\n");
}

bool CLineFile::PutChar(char c) {
    if (!stream_) return false;
    if (std::fputc(static_cast<unsigned char>(c), stream_) == EOF) failed_ = true;
    return !failed_;
}
