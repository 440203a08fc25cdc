// Handing things to the desktop: web and mail addresses to the system browser
// and mail program, the suite's documents to their default program. Each goes
// to xdg-open as one argument, and only of the kinds allowed here.
#pragma once

#include <QUrl>

#include <filesystem>
#include <functional>

#include "platform/export.h"

namespace platform::ui {

// True for http and https addresses with a host and for mailto addresses.
PLATFORM_API bool isOpenableUrl(const QUrl& url);
// Opens a web or mail address. A mailto address keeps only its "subject" and
// "body" fields (no copies to others, no attachments). False for any other
// kind of address (file:, javascript:, ...) or when the desktop cannot open it.
PLATFORM_API bool openUrl(const QUrl& url);

// True for an existing regular file, links resolved, of a type the suite writes
// or ships: pages (.htm, .html), texts (.txt, .rtf, .pdf), lyrics and subtitles
// (.lrc, .srt), sound and video files. Never a folder, a launcher (.desktop),
// a script or a program, whatever its name says.
PLATFORM_API bool isOpenableDocument(const std::filesystem::path& file);
// Opens such a document (a relative path is taken from the current folder)
// with the desktop's default program. False when refused or not started.
PLATFORM_API bool openDocument(const std::filesystem::path& file);

// Replaces the desktop for the tests: the observer sees every address and
// document (as a file address) that would have been opened, after the checks.
// An empty function restores the desktop.
PLATFORM_API void setOpenUrlObserver(std::function<bool(const QUrl&)> observer);

}  // namespace platform::ui
