/*
 * Compares, copies and reports file times for callers that pass ANSI paths. The comparing and
 * copying calls go through the platform layer, while the two date calls read a time and hand it to
 * putDate, one in universal and one in local time. A file whose times cannot be read does not
 * raise an error in the date calls but yields a fixed early date.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "core/files.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace fs = std::filesystem;
using platform::paths::fromAnsi;

namespace {

// A null t stands for an unreadable time and gives 1601-01-01 00:00. Null outputs are skipped,
// which lets vcGetFileTime leave out the hour and minute.
void putDate(const std::tm* t, int* year, int* month, int* day, int* hour, int* minute) {
    if (year) *year = t ? t->tm_year + 1900 : 1601;
    if (month) *month = t ? t->tm_mon + 1 : 1;
    if (day) *day = t ? t->tm_mday : 1;
    if (hour) *hour = t ? t->tm_hour : 0;
    if (minute) *minute = t ? t->tm_min : 0;
}

// Nanoseconds count only when the seconds are equal.
bool later(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcCopyNewerFile(const char* source, const char* target) {
    if (!source || !target) return 0;
    auto sourceTimes = platform::files::readTimes(fromAnsi(source));
    if (!sourceTimes) return 0;  // a missing source never copies
    auto targetTimes = platform::files::readTimes(fromAnsi(target));
    // A target without readable times is copied to; one of equal age is not. As the copy keeps the
    // source's modification time, repeating the call normally copies nothing.
    if (targetTimes && !later(sourceTimes->modification, targetTimes->modification)) return 0;
    return vcCopyFile(source, target);
}

CVN_EXPORT int CVN_STDCALL vcSetSameFileTime(const char* source, const char* derived) {
    if (!source || !derived) return -1;
    return platform::files::copyTimes(fromAnsi(source), fromAnsi(derived)) ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcIsSameTimeFiles(const char* first, const char* second) {
    if (!first || !second) return 0;
    return platform::files::sameModificationTime(fromAnsi(first), fromAnsi(second)) ? 1 : 0;
}

CVN_EXPORT void CVN_STDCALL vcGetFileTime(const char* path, int* year, int* month, int* day) {
    // The modification date in universal time; a file that cannot be read
    // gives the zero time of the original system, 1601-01-01.
    auto times = path ? platform::files::readTimes(fromAnsi(path)) : std::nullopt;
    std::tm t{};
    bool ok = times && gmtime_r(&times->modification.tv_sec, &t);
    putDate(ok ? &t : nullptr, year, month, day, nullptr, nullptr);
}

CVN_EXPORT void CVN_STDCALL vcGetFileTimeEx(const char* path, int* year, int* month, int* day, int* hour,
                                            int* minute, int*) {
    // The creation (birth) time in local time where the file system keeps
    // one, else the modification time.
    bool ok = false;
    std::tm t{};
    struct statx sx {};
    if (path && statx(AT_FDCWD, fromAnsi(path).c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) == 0) {
        // The mask tells which fields were really filled in, so the birth time is used only when
        // the file system supplied it.
        time_t seconds = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
        ok = localtime_r(&seconds, &t) != nullptr;
    }
    putDate(ok ? &t : nullptr, year, month, day, hour, minute);
}
