// Breaks an article into one sentence per line (the line file that the
// converters and the lesson editor work on).
#pragma once

#include <string_view>

namespace pellow {

// 1, or -1 when the article does not open or the line file cannot be written.
// With titles on, "$$title" lines pass through as "$title" lines.
int SplitArticleToSentences(std::string_view articlePath, std::string_view linePath,
                            std::string_view separators, bool titles);

}  // namespace pellow
