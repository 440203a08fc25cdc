// Bank texts inside the pages: every character that HTML gives a meaning to is
// written as an entity, so a question shows as the text it is.
#pragma once

#include <string>
#include <string_view>

namespace qbank {

// & < > " ' as entities; every other byte (GB18030 text included) unchanged.
std::string escapeHtml(std::string_view text);

}  // namespace qbank
