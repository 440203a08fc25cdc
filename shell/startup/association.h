// The file association: a desktop entry that offers the program in the
// desktop's "Open with" lists for its media types, and our own MIME type for
// lyric files, installed for the user. The user's default applications are
// never changed.
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>

namespace Registry {

// The media extensions the program offers itself for, in the order written.
QStringList associatedExtensions();
// The MIME types of those extensions plus the lyric type.
QStringList associatedMimeTypes();
inline constexpr const char* kLyricMimeType = "text/x-cvnvtr3-lrc";

// The text of the desktop entry that starts the program with a file.
QString desktopEntry(const QString& programPath);
// An Exec argument quoted by the desktop-entry rules (reserved characters
// escaped inside double quotes, backslashes doubled for the value level).
QString quoteExecArgument(const QString& argument);
// The shared-mime-info description of the lyric type.
QString lyricMimeXml();

// Writes the entry and the MIME description under dataHome ($XDG_DATA_HOME)
// when they differ from what is there; refreshes the desktop's caches only
// then. False when a file cannot be written (start-up goes on).
bool RegisterOpenWith(const QString& programPath, const std::filesystem::path& dataHome);

}  // namespace Registry
