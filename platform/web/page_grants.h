// Which files the page of each pane may load through the local page scheme.
// Every pane shows its pages under a host of its own; a page there may load the
// page the program showed, the parts the program named with it, the pictures and
// style sheets these name in their own folders as they load (and those the
// program names for the page), and the installed resources. Nothing a page's
// script names later: so a page cannot read another lesson's page, pictures or
// the program's data and send it out.
#pragma once

#include <QString>

#include <filesystem>
#include <vector>

#include "platform/export.h"

namespace platform::web::grants {

// A new host for one pane's pages.
PLATFORM_API QString newPaneHost();
// The pane shows page now: it and the named parts (existing files) may load, with
// what they name.
PLATFORM_API void grantPage(const QString& host, const std::filesystem::path& page,
                            const std::vector<std::filesystem::path>& parts = {});
// The pane's page moved to page by itself (a link, back, reload): a page already
// granted keeps its grant, any other page gets a grant of its own alone.
PLATFORM_API void followPage(const QString& host, const std::filesystem::path& page);
// The program's style sheet for every page of the pane: the pictures it names, in
// the folder of the page shown, may load with each page.
PLATFORM_API void setPaneStyle(const QString& host, const QString& css);
// The program puts text (markup or a style) into the page shown: the pictures and
// style sheets it names in the page's folder may load with that page.
PLATFORM_API void grantNamedIn(const QString& host, const QString& text);
// The pane is gone: nothing loads under its host any more.
PLATFORM_API void forgetPane(const QString& host);
// True for the host of a pane that exists.
PLATFORM_API bool isPaneHost(const QString& host);
// May a page under host load file (an existing file, links resolved, inside a page folder)?
PLATFORM_API bool mayLoad(const QString& host, const std::filesystem::path& file);

}  // namespace platform::web::grants
