// The file association: a desktop entry, installed for the user, that offers
// the program in the desktop's "Open with" lists for its media types (a lyric
// file alone is nothing it opens). The user's default applications are never changed.
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>

namespace Registry {

// The media extensions the program offers itself for, in the order written.
QStringList associatedExtensions();
// The MIME types of those extensions.
QStringList associatedMimeTypes();

// The text of the desktop entry that starts the program with a file.
QString desktopEntry(const QString& programPath);
// An Exec argument quoted by the desktop-entry rules (reserved characters
// escaped inside double quotes, backslashes doubled for the value level).
QString quoteExecArgument(const QString& argument);
// Writes the entry under dataHome ($XDG_DATA_HOME) when it differs from what is
// there and refreshes the desktop's cache only then. False when it cannot be
// written (start-up goes on).
bool RegisterOpenWith(const QString& programPath, const std::filesystem::path& dataHome);

}  // namespace Registry
