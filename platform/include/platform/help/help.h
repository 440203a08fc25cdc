// Help topics: HTML pages of the installed help folder (resources/help/<topic>.htm),
// named as the suite names them ("cvnvtr3.chm::htmlsrc/<topic>.htm").
#pragma once

#include <QString>

#include <filesystem>
#include <optional>

#include "platform/export.h"

namespace platform::help {

// The topic name of a help reference: "file.chm::htmlsrc/play.htm" gives "play"
// ("play.htm#keys" too, whose page opens at its place "keys"), a help file alone gives "index". nullopt for
// names that could leave the help folder.
PLATFORM_API std::optional<QString> topicOf(const QString& helpReference);
// The page of a help reference; nullopt when the topic has no page.
PLATFORM_API std::optional<std::filesystem::path> topicPage(const QString& helpReference);
// Shows the topic in the help window (one window, reused). A missing topic shows a
// clear message in that window. Returns false when the topic has no page.
PLATFORM_API bool showHelp(const QString& helpReference);
// The text the help window shows at the moment (tests).
PLATFORM_API QString shownHelpText();

}  // namespace platform::help
