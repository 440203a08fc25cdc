// The dictation file "listen/<base name>.rtf": plain text in code page 936 (the
// extension is the one it always had), each line of the learner's text followed by
// CR LF. Lines are kept as the learner wrote them: no breaks where the box wraps,
// no length limit, no trimming, so reading and saving again gives the same bytes.
#pragma once

#include <QString>

#include <filesystem>
#include <optional>

namespace player {

// The dictation file of a medium, relative to the program folder.
std::filesystem::path dictationFileFor(const QString& mediaPath);

// The box's text from the file (lines joined with '\n', the last line end not
// repeated); nullopt when the file cannot be read.
std::optional<QString> LoadEditBoxFile(const std::filesystem::path& file);

// Writes the box's text, every line followed by CR LF, through a temporary file;
// false, and the old file stays, when it cannot be written.
bool SaveEditBoxFile(const QString& text, const std::filesystem::path& file);

}  // namespace player
