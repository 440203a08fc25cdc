// Books written from article and line files (lesson titles on record numbers
// divisible by 5), and the whole-book time shift.
#pragma once

#include <functional>
#include <string_view>

namespace pellow {

// 1, or -1 when the line file does not open or the book cannot be written.
int WriteBookFromText(std::string_view bookPath, std::string_view linePath);
int WriteBookFromLineFile(std::string_view bookPath, std::string_view linePath, bool splitChinese);

// Rewrites every record's start and end (record number, old start, old end ->
// new values) and replaces the book atomically. 1, or -1 when the book does
// not open or cannot be replaced (it is then left as it was).
int rewriteBookTimes(std::string_view bookPath, const std::function<void(int, int&, int&)>& change);

}  // namespace pellow
