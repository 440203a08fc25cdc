// Which files the page of each pane may load through the local page scheme.
// Every pane shows its pages under a host of its own; a page there may load the
// page the program showed, the parts the program named with it, the pictures
// and style sheets of their own folders, and the installed resources. So a page
// cannot read another lesson's page, pictures or the program's data and send it out.
#pragma once

#include <QString>

#include <filesystem>
#include <vector>

#include "platform/export.h"

namespace platform::web::grants {

// A new host for one pane's pages.
PLATFORM_API QString newPaneHost();
// The pane shows page now: it and the named parts (existing files) may load.
PLATFORM_API void grantPage(const QString& host, const std::filesystem::path& page,
               const std::vector<std::filesystem::path>& parts = {});
// The pane's page moved to page by itself (a link, back, reload): a page already
// granted keeps its grant, any other page gets a grant of its own alone.
PLATFORM_API void followPage(const QString& host, const std::filesystem::path& page);
// The pane is gone: nothing loads under its host any more.
PLATFORM_API void forgetPane(const QString& host);
// True for the host of a pane that exists.
PLATFORM_API bool isPaneHost(const QString& host);
// May a page under host load file (an existing file, links resolved, inside a page folder)?
PLATFORM_API bool mayLoad(const QString& host, const std::filesystem::path& file);

}  // namespace platform::web::grants
