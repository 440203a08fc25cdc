// The excerpt files a player window leaves for the listening reviewer:
// "segment/<name>.seg" with the medium, start and end, and "segment/<name>.txt"
// with the excerpt's text. Names become files only when they are one plain file
// name; nothing is written outside the folder.
#pragma once

#include <QString>

#include <cstddef>
#include <filesystem>

namespace excerpts {

// An excerpt's span of its medium, in ms.
struct ExcerptSpan {
    int start = 0;
    int end = 0;
};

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

}  // namespace excerpts
