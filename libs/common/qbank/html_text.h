// Bank texts inside the pages: every character that HTML gives a meaning to is
// written as an entity, so a question shows as the text it is. The pages of
// every library share the one escaper of the text tools.
#pragma once

#include "text/html_escape.h"

namespace qbank {

// & < > " ' as entities; every other byte (GB18030 text included) unchanged.
using cvn::text::escapeHtml;

}  // namespace qbank
