// The library's line file: a stream with a line buffer of fixed size, trimmed
// line reads, CR LF line writes and the LRC line writer.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class CLineFile {
public:
    // 1000 bytes for the question banks and the LRC maker, 10000 for the MP3 maker's script.
    explicit CLineFile(std::string_view path, int bufferSize = 1000);
    ~CLineFile() { Close(); }
    CLineFile(const CLineFile&) = delete;
    CLineFile& operator=(const CLineFile&) = delete;

    // 0 "rb", 1 "wb", 2 "r+b", 3 "ab"; another mode opens nothing and gives 1
    // when a stream is already open, else -1.
    int Open(int mode);
    int OpenWithMode(const char* mode);
    // At most size - 1 bytes (and no more than the buffer), trimmed, copied to
    // output; the trimmed length, -1 at the end.
    int ReadLine(char* output, int size);
    // The trimmed line; the raw length read (line end included), -1 at the end.
    int ReadLineString(std::string& output);
    // The line with only its end trimmed (blanks, tabs, CR, LF): indentation is
    // kept. The raw length read, -1 at the end.
    int ReadLineTrimmedAtEnd(std::string& output);
    int WriteLine(std::string_view text);
    // "[mm:ss.xx]text\r\n"; a time of -1 writes the text alone.
    int WriteLrcLine(int milliseconds, std::string_view text);
    void Close();
    bool IsOpen() const { return stream_ != nullptr; }
    int LastRawLength() const { return rawLength_; }

private:
    bool readRaw(int maxBytes);
    std::string trimmed(bool atStart = true) const;

    std::FILE* stream_ = nullptr;
    std::string path_;
    std::vector<char> buffer_;
    int rawLength_ = 0;
};
