// Reads a lyric or subtitle file as code-page-936 lines, whatever it was
// saved in: UTF-16 with its byte-order mark, UTF-8 (with a mark, or text that
// is valid UTF-8 but not valid GB18030), or the ANSI code page itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellow {

class InputLines {
public:
    explicit InputLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    // The next raw line (without its line end); false at the end of the file.
    bool next(std::string& line);
    // The next line trimmed of leading blanks and tabs and trailing blanks, tabs, CR and LF.
    bool nextTrimmed(std::string& line);
    void rewind() { next_ = 0; }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

// Nullopt when the file cannot be read.
std::optional<InputLines> readInputLines(std::string_view ansiPath);

// Decodes the bytes of such a file into lines.
std::vector<std::string> decodeLines(std::string_view bytes);

}  // namespace pellow
