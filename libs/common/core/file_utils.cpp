/*
 * Copies, appends, renames and deletes files for callers that pass ANSI paths, which fromAnsi
 * turns into fs::path. The group calls run through deleteMatches and copyMatches, which take their
 * entries from hxcomm::findEntries, while vcCopyFile and a rename across file systems use copyOne.
 * Deletions by folder or pattern must first pass isSafeRoot. Result codes differ between the
 * exports: vcCopyFile gives 1 or 0, the group calls give 1 or -1, and the others give 0 or -1.
 */
#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>

#include "core/files.h"
#include "core/patterns.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace fs = std::filesystem;
namespace cp = platform::codepage;
using platform::paths::fromAnsi;

namespace hxcomm {

void AppendBackslash(std::string& path) {
    if (path.empty() || (path.back() != '\\' && path.back() != '/')) path.push_back('\\');
}

fs::path systemFolder() {
    return platform::paths::programFolder();
}

bool makeNormal(const fs::path& path) {
    std::error_code ec;
    // Adding leaves the other permission bits alone: mode 0444 becomes 0644. A missing path gives
    // false through ec instead of an exception.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

}  // namespace hxcomm

namespace {

// Copies the rest of one stream into the other; false when a read or a write fails.
bool copyStream(std::FILE* in, std::FILE* out) {
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        if (std::fwrite(buffer, 1, n, out) != n) return false;
    // fread gives 0 both at the end and on an error, so ferror tells them apart. An empty source
    // counts as a success.
    return std::ferror(in) == 0;
}

// Copies through a temporary file beside the target, so a failed copy never
// leaves a half-written target; the copy keeps the source's times and mode.
bool copyOne(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    // The target has to be a full file name; a folder is refused here, as is a source that is not
    // a regular file.
    if (!fs::is_regular_file(source, ec) || fs::is_directory(target, ec)) return false;
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (!in) return false;
    // The lambda reads from in, so in may only be closed after writeAtomically has returned.
    bool ok = platform::files::writeAtomically(target, [in](std::FILE* out) { return copyStream(in, out); });
    std::fclose(in);
    if (!ok) return false;
    // The source's mode goes on first and makeNormal adds owner access last, so a copy of a 0444
    // file ends up as 0644 and can be replaced or deleted later.
    fs::permissions(target, fs::status(source, ec).permissions(), fs::perm_options::replace, ec);
    platform::files::copyTimes(source, target);
    return hxcomm::makeNormal(target);
}

// A folder for the mass deletions: never empty, relative or the root itself.
bool isSafeRoot(std::string_view ansiFolder) {
    if (ansiFolder.empty()) return false;
    // Normalising first folds ".." away, so "/a/.." is seen as the root and refused.
    const fs::path p = fromAnsi(ansiFolder).lexically_normal();
    return p.is_absolute() && !p.relative_path().empty();
}

// The result says whether the pattern found anything: -1 for no entries, else 1, even when an
// entry was a folder or could not be removed.
int deleteMatches(std::string_view pattern) {
    auto entries = hxcomm::findEntries(pattern);
    if (entries.empty()) return -1;
    std::error_code ec;
    for (const fs::path& p : entries) {
        // symlink_status looks at the link itself, so real folders are stepped over while a link
        // to a folder is removed like a file.
        if (fs::is_directory(fs::symlink_status(p, ec))) continue;
        hxcomm::makeNormal(p);
        fs::remove(p, ec);
    }
    return 1;
}

int copyMatches(std::string_view targetFolder, std::string_view pattern) {
    auto entries = hxcomm::findEntries(pattern);
    if (entries.empty()) return -1;
    fs::path target = fromAnsi(targetFolder);
    // Each match keeps its own name under the target folder. Folders among the matches are refused
    // by copyOne, so the copy does not descend into them.
    for (const fs::path& p : entries) copyOne(p, target / p.filename());
    return 1;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcCopyFile(const char* source, const char* target) {
    if (!source || !target) return 0;
    return copyOne(fromAnsi(source), fromAnsi(target)) ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcAppendFile(const char* source, const char* target) {
    if (!source || !target) return -1;
    // The source is opened first, so a missing source does not create an empty target.
    std::FILE* in = platform::paths::openFile(source, "rb");
    if (!in) return -1;
    // A read-only target would refuse the append. The result is ignored because the target may not
    // exist yet, and "ab" then creates it.
    hxcomm::makeNormal(fromAnsi(target));
    std::FILE* out = platform::paths::openFile(target, "ab");
    if (!out) {
        std::fclose(in);
        return -1;
    }
    bool ok = copyStream(in, out);
    std::fclose(in);
    // Buffered bytes may reach the disk only at fclose, so a full disk can show up here for the
    // first time.
    if (std::fclose(out) != 0) ok = false;
    return ok ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcCopyGroupFile(const char* targetFolder, const char* sourcePattern) {
    return copyMatches(cp::fromC(targetFolder), cp::fromC(sourcePattern));
}

CVN_EXPORT int CVN_STDCALL vcCopyAllFile(const char* targetFolder, const char* sourceFolder) {
    std::string pattern(cp::fromC(sourceFolder));
    hxcomm::AppendBackslash(pattern);
    return copyMatches(cp::fromC(targetFolder), pattern + "*.*");
}

CVN_EXPORT int CVN_STDCALL vcDeleteFile(const char* path) {
    if (!path || !*path) return -1;
    fs::path p = fromAnsi(path);
    std::error_code ec;
    // fs::remove would also delete an empty folder, so folders are turned away before it.
    if (fs::is_directory(fs::symlink_status(p, ec))) return -1;
    hxcomm::makeNormal(p);
    return fs::remove(p, ec) ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcDeleteAllFile(const char* folder) {
    std::string root(cp::fromC(folder));
    if (!isSafeRoot(root)) return -1;
    hxcomm::AppendBackslash(root);
    int result = deleteMatches(root + "*.*");
    std::error_code ec;
    fs::remove(fromAnsi(root), ec);  // succeeds only when the folder is now empty
    return result;
}

CVN_EXPORT int CVN_STDCALL vcBatDeleteFile(const char* pattern) {
    // The suite passes patterns such as "tmpwav\*.wav": a relative folder lies
    // in the program folder, whatever the current folder is.
    std::string text(cp::fromC(pattern));
    const std::string_view folder = hxcomm::splitPattern(text).folder;
    // A bare pattern such as "*.wav" names no folder and is refused, so it cannot clear files
    // straight from the program folder.
    if (folder.empty()) return -1;
    if (!fromAnsi(folder).is_absolute())
        text = platform::paths::toAnsi(platform::paths::programFolder()) + "/" + text;
    // folder points into text, which may have been replaced just above, so the pattern is split
    // again instead of using the old view.
    if (!isSafeRoot(hxcomm::splitPattern(text).folder)) return -1;
    return deleteMatches(text);
}

CVN_EXPORT int CVN_STDCALL vcDeleteWinPathFile(const char* fileName) {
    std::string_view name = cp::fromC(fileName);
    // Only a plain name is accepted, which keeps the path directly inside systemFolder().
    if (name.empty() || name.find_first_of("\\/") != std::string_view::npos || name == "." || name == "..")
        return -1;
    std::error_code ec;
    fs::path p = hxcomm::systemFolder() / fromAnsi(name);
    if (fs::is_directory(fs::symlink_status(p, ec))) return -1;
    hxcomm::makeNormal(p);
    return fs::remove(p, ec) ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcRename(const char* oldPath, const char* newPath) {
    if (!oldPath || !newPath) return -1;
    fs::path from = fromAnsi(oldPath), to = fromAnsi(newPath);
    std::error_code ec;
    // As on the original system a rename never replaces an existing file.
    if (fs::exists(fs::symlink_status(to, ec))) return -1;
    fs::rename(from, to, ec);
    // A rename cannot cross file systems, so the file is copied instead, and the source is removed
    // only after the copy succeeded.
    if (ec == std::errc::cross_device_link && copyOne(from, to)) fs::remove(from, ec);
    // Success is read from the disk, not from ec: the new name must exist and the old one must be
    // gone, which covers both the rename and the copy.
    return fs::exists(fs::symlink_status(to, ec)) && !fs::exists(fs::symlink_status(from, ec)) ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcUnlink(const char* path) {
    if (!path || !*path) return -1;
    return ::unlink(fromAnsi(path).c_str()) == 0 ? 0 : -1;
}
