// Text that goes into the pages the suite writes for its web panes: every
// character that could start markup or end an attribute becomes a reference.
#pragma once

#include <string>
#include <string_view>

namespace cvn::text {

// & < > " and ' as character references.
std::string escapeHtml(std::string_view text);

}  // namespace cvn::text
