/*
 * Reads and writes text lines through a stdio stream that the object owns. Each read goes through
 * readRaw, which fills the shared buffer and notes the raw length, and then through trimmed, which
 * builds the result from that buffer. A stream must have been opened first; without one, reads and
 * writes give -1.
 */
#include "core/line_file.h"

#include <cstring>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "text/subtitle_time.h"

CLineFile::CLineFile(std::string_view path, int bufferSize)
    : path_(path), buffer_(static_cast<std::size_t>(bufferSize > 2 ? bufferSize : 2), '\0') {}

int CLineFile::Open(int mode) {
    static constexpr const char* kModes[] = {"rb", "wb", "r+b", "ab"};
    if (mode < 0 || mode > 3) return stream_ ? 1 : -1;
    return OpenWithMode(kModes[mode]);
}

int CLineFile::OpenWithMode(const char* mode) {
    // Closing first keeps an earlier stream from leaking. If the new open fails, the object is
    // left closed.
    Close();
    stream_ = platform::paths::openFile(path_, mode ? mode : "rb");
    return stream_ ? 1 : -1;
}

bool CLineFile::readRaw(int maxBytes) {
    buffer_[0] = '\0';
    // One byte stays reserved for the NUL. A line longer than the limit is delivered in pieces:
    // with 1000 bytes, ReadLineString takes 998 and the next call continues with the rest.
    int limit = std::min<int>(maxBytes, static_cast<int>(buffer_.size()) - 1);
    if (!stream_ || limit < 1 || !std::fgets(buffer_.data(), limit + 1, stream_)) return false;
    rawLength_ = static_cast<int>(std::strlen(buffer_.data()));
    return true;
}

std::string CLineFile::trimmed(bool atStart) const {
    std::string_view s(buffer_.data());
    while (!s.empty() && std::strchr("\r\n\t ", s.back())) s.remove_suffix(1);
    while (atStart && !s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return std::string(s);
}

int CLineFile::ReadLine(char* output, int size) {
    if (!output || size < 1) return -1;
    output[0] = '\0';
    if (!readRaw(size - 1)) return -1;
    std::string line = trimmed();
    return static_cast<int>(platform::codepage::copyToBuffer(output, static_cast<std::size_t>(size), line));
}

int CLineFile::ReadLineString(std::string& output) {
    output.clear();
    if (!readRaw(static_cast<int>(buffer_.size()) - 2)) return -1;
    output = trimmed();
    // The raw length tells a blank line from the end of the file: "\r\n" gives 2 with an empty
    // output.
    return rawLength_;
}

int CLineFile::ReadLineTrimmedAtEnd(std::string& output) {
    output.clear();
    if (!readRaw(static_cast<int>(buffer_.size()) - 2)) return -1;
    output = trimmed(false);
    return rawLength_;
}

int CLineFile::WriteLine(std::string_view text) {
    if (!stream_) return -1;
    std::string line(text);
    // The fixed modes of Open are binary, so the CR has to be written explicitly.
    line += "\r\n";
    return std::fputs(line.c_str(), stream_) < 0 ? -1 : 0;
}

int CLineFile::WriteLrcLine(int milliseconds, std::string_view text) {
    if (!stream_) return -1;
    if (milliseconds == -1) return WriteLine(text);
    return WriteLine(cvn::text::lrcTimeTag(milliseconds) + std::string(text));
}

void CLineFile::Close() {
    if (stream_) std::fclose(stream_);
    // Clearing the pointer lets Close run again, as it does from the destructor.
    stream_ = nullptr;
}
