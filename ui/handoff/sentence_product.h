// Handing a sentence to the sibling sentence product: its hand-off file
// "DigestFile.txt" in the product's install folder, then its program started there
// with "DigestFile". The one routine the main program's windows and the reviewer
// use, with the one set of messages that says why a hand-off did not happen.
#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

namespace sentenceproduct {

// The lines of the hand-off file, each in code page 936 and followed by CR LF:
// English, Chinese and, when there is one, the comment (without its line end
// when commentLineEnd is false, as the lesson and video players write it).
struct HandOffText {
    HandOffText(QString englishLine, QString chineseLine)
        : english(std::move(englishLine)), chinese(std::move(chineseLine)) {}
    HandOffText(QString englishLine, QString chineseLine, QString commentLine, bool withLineEnd = true)
        : english(std::move(englishLine)),
          chinese(std::move(chineseLine)),
          comment(std::move(commentLine)),
          commentLineEnd(withLineEnd) {}

    QString english;
    QString chinese;
    std::optional<QString> comment;
    bool commentLineEnd = true;
};

enum class HandOffResult {
    Started,
    NotWritten,  // the hand-off file could not be written; nothing was
    NoProgram,   // no program in the install folder
    NotStarted,  // the program is there and did not start
    Stopped,     // the caller's own step before the start said no
};

// The product's program in its install folder ("pellow", or "pellow.exe"), when there.
std::optional<std::filesystem::path> programIn(const std::filesystem::path& folder);

// Writes the hand-off file (through a temporary file: an old one stays whole on
// failure), runs beforeStart when given (a step of the caller's, such as the
// sentence's clip; false stops there) and starts the program without waiting.
HandOffResult handOff(const std::filesystem::path& folder, const HandOffText& text,
                      const std::function<bool()>& beforeStart = {});

// What to tell the learner about a result; empty for Started and Stopped (the
// caller's own step says why it stopped).
QString handOffMessage(HandOffResult result, const std::filesystem::path& folder);

}  // namespace sentenceproduct
