// Our own local pages: which folders a web pane may show pages from, and the
// address scheme they load under ("cvnpage://local/<absolute path>"). Pages are
// never loaded as file: addresses, so a page can read no file beyond these folders.
#pragma once

#include <QUrl>

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/export.h"

namespace platform::web {

inline constexpr char kLocalPageScheme[] = "cvnpage";

// Lets the files in folder and its sub-folders load as local pages (and as the
// pictures, frames and styles of such pages). For a window that writes pages
// outside the folders allowed from the start.
PLATFORM_API void allowPageFolder(const std::filesystem::path& folder);

// The folders allowed now: the program folder's "alltmpfile" (where pages are
// written and the installed frame-set pages lie), the installed resources, and
// the folders given to allowPageFolder.
PLATFORM_API std::vector<std::filesystem::path> pageFolders();

// The address an existing file loads under; nullopt when no allowed folder holds it
// (links resolved).
PLATFORM_API std::optional<QUrl> localPageUrl(const std::filesystem::path& file);

// The existing file behind a local page address; nullopt when the address is not
// one of ours or names nothing inside an allowed folder.
PLATFORM_API std::optional<std::filesystem::path> localPageFile(const QUrl& url);

// Lets a web site of ours, given by its base address ("https://host/folder/", https
// only; empty or other addresses are ignored), count as one of our own addresses.
PLATFORM_API void allowWebSite(const QString& base);

// True for our own addresses, which a link the learner clicks opens without a
// question: local pages, and addresses under an allowed web site.
PLATFORM_API bool isOwnAddress(const QUrl& url);

// True for the pages that may have the bridge: local page addresses of files in
// an allowed folder. Never a file: address and never a remote page.
PLATFORM_API bool isLocalPage(const QUrl& url);

}  // namespace platform::web
