// Excerpts of the medium: the segment files the listening reviewer reads
// ("segment/<name>.seg" with the medium, start and end, and "segment/<name>.txt"
// with its text) and the name of a sentence's clip in the sibling sentence
// product's "usersnd" folder. Names become files only when they are one
// plain file name; nothing is written outside those folders.
#pragma once

#include <QString>

#include <filesystem>
#include <optional>

namespace player {

// The span an excerpt keeps: 100 ms more on each side, not before 0 and not past
// the medium's length (an end that reaches it becomes the length).
struct ExcerptSpan {
    int start = 0;
    int end = 0;
};
ExcerptSpan excerptSpan(int spanStart, int spanEnd, int fileLength);

class PlayerCore;
// What a player window excerpts: the repeated span while one repeats, else the
// current sentence, each with its margins.
ExcerptSpan currentExcerptSpan(PlayerCore& core);

// The path field of the suite's file records holds 255 bytes and a NUL.
inline constexpr std::size_t kPathFieldBytes = 256;

// True when name can be an excerpt's name: not empty, one file name (no '/' or
// '\', not "." or "..", no control character) and short enough that
// "segment\<name>.seg" fits the path field and "<name>.seg" the file system.
bool isPlainExcerptName(const QString& name);

std::filesystem::path segmentFile(const QString& name, const char* extension);

// Writes "segment/<name>.seg": the medium's path, the start and the end, each
// line ended by CR LF, in code page 936. False when it cannot be written (the old
// file then stays).
bool writeSegmentFile(const QString& name, const QString& mediaPath, ExcerptSpan span);

// Writes "segment/<name>.txt" with text and CR LF when the text is not blank;
// otherwise removes an older one, so an excerpt never keeps another's text.
bool writeSegmentText(const QString& name, const QString& text);

// The clip names under which the sentence product's sound centre looks a
// sentence's recording up, as file names (without extension): the file-name form
// of the English whole, or its first 80 bytes when the whole does not fit.
std::optional<QString> clipNameFor(const QString& english);

}  // namespace player
