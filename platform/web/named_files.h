// The pictures and style sheets a text names: a page's markup, a style sheet, a
// style or a piece of markup the program puts into a page.
#pragma once

#include <QString>

#include <filesystem>
#include <set>

namespace platform::web {

// The pictures and style sheets text names (relative names taken from folder, local
// page addresses by their path), inside folder only, links resolved; those the
// style sheets among them name too.
std::set<std::filesystem::path> filesNamedIn(const QString& text, const std::filesystem::path& folder);

// The same for the text of file (a page or a part of it), from the file's own folder.
std::set<std::filesystem::path> filesNamedBy(const std::filesystem::path& file);

}  // namespace platform::web
