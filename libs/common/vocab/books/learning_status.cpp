// The learning-status summary over the sibling vocabulary product's files, and
// the preparation of its font library.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/files.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "vocab/books/book_library.h"
#include "vocab/scramble_tables.h"
#include "vocab/wizard/wizard_exports.h"

namespace {

constexpr std::uint16_t kNoDay = 0xFFFF;

// Calls fn with the name of every entry of the current folder that matches the pattern.
template <typename Fn>
void forEachMatch(const char* pattern, Fn fn) {
    FindFileRecord record{};
    std::strncpy(record.pattern, pattern, sizeof record.pattern - 1);
    char name[kFindDataNameSize + 1];
    while (FindFile(&record, name) > 0) fn(std::string(name));
    MyFindClose(&record);
}

// The largest minus the smallest day of a file of fixed records (a 16-bit day at byte 14).
int daySpanOf(const std::string& name, std::size_t recordSize) {
    const auto bytes = platform::files::readAll(platform::paths::fromAnsi(name));
    if (!bytes) return 0;
    int earliest = kNoDay, latest = -1;
    for (std::size_t at = 0; at + recordSize <= bytes->size(); at += recordSize) {
        const int day = static_cast<unsigned char>((*bytes)[at + 14]) |
                        static_cast<unsigned char>((*bytes)[at + 15]) << 8;
        if (day == kNoDay) continue;
        earliest = std::min(earliest, day);
        latest = std::max(latest, day);
    }
    return latest < 0 ? 0 : latest - earliest;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcGetLearningStatus(const char* userName) {
    int longest = 0;
    forEachMatch("*.pag", [&](const std::string& name) { longest = std::max(longest, daySpanOf(name, 24)); });
    forEachMatch("*.dir",
                 [&](const std::string& name) { longest = std::max(longest, daySpanOf(name, 128)); });
    forEachMatch("*.his", [&](const std::string& name) {
        for (const char* part : {"\\sall", "\\mall"})
            longest = std::max(longest, vcCWizard_GetFileDateSpan((name + part).c_str(), userName));
    });
    return longest;
}

CVN_EXPORT int CVN_STDCALL vcPrepareFontLib(const char* source, const char* target) {
    if (!source || !target) return -1;
    auto bytes = platform::files::readAll(platform::paths::fromAnsi(source));
    if (!bytes) return -1;
    cvn::vocab::scrambleWithTable(cvn::vocab::kFontLibTable, reinterpret_cast<std::uint8_t*>(bytes->data()),
                              bytes->size(), 0);
    return platform::files::writeAtomically(platform::paths::fromAnsi(target), *bytes) ? 1 : -1;
}
