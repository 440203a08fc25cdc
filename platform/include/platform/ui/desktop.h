// Opening addresses outside the program (the system browser, the mail program):
// one address, handed over as one argument, only of the schemes we allow.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

#include "platform/export.h"

namespace platform::ui {

// True for http, https, mailto and local file addresses.
PLATFORM_API bool isOpenableUrl(const QUrl& url);
// Opens the address with the desktop's handler (xdg-open). False for a refused
// scheme or when the desktop cannot open it.
PLATFORM_API bool openUrl(const QUrl& url);
// Replaces the desktop handler (tests); an empty function restores it.
PLATFORM_API void setOpenUrlObserver(std::function<bool(const QUrl&)> observer);

}  // namespace platform::ui
