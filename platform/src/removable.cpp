/*
 * Maps drive letters to folders under the places where media get mounted. A drive path goes
 * through resolveDrivePath to folderForDrive, which picks an entry by position from the sorted
 * list that mediaFolders gathers below the roots. Nothing is cached: each lookup scans the disk
 * again, so a letter can move to another folder when a medium comes or goes.
 */
#include "platform/removable.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/paths.h"

namespace fs = std::filesystem;

namespace platform::removable {

namespace {

std::vector<fs::path> roots() {
    const char* env = std::getenv("CVN_MEDIA_ROOTS");
    std::string list = env && *env ? env : "/media:/run/media:/mnt";
    std::vector<fs::path> result;
    // Empty pieces are skipped: "/a::/b" gives "/a" at 0, nothing at 3 and "/b" at 4, then start
    // becomes 7, past the size of 6, and the loop ends.
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) result.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

void addSubfolders(const fs::path& folder, std::vector<fs::path>& out) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) out.push_back(it->path());
}

}  // namespace

std::vector<fs::path> mediaFolders() {
    // /media/cdrom0 and /mnt/usb (one level), /media/<user>/<label> and
    // /run/media/<user>/<label> (two levels).
    std::vector<fs::path> result;
    for (const fs::path& root : roots()) {
        std::vector<fs::path> first;
        addSubfolders(root, first);
        for (const fs::path& f : first) {
            result.push_back(f);
            addSubfolders(f, result);
        }
    }
    // Directory order is unspecified, so sorting makes the letters repeatable; it must come before
    // the cut, which drops the last names.
    std::sort(result.begin(), result.end());
    const std::size_t letters = 'Z' - kFirstDrive + 1;
    if (result.size() > letters) result.resize(letters);
    return result;
}

std::optional<fs::path> folderForDrive(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    auto folders = mediaFolders();
    int index = letter - kFirstDrive;
    if (index < 0 || index >= static_cast<int>(folders.size())) return std::nullopt;
    return folders[static_cast<std::size_t>(index)];
}

std::optional<fs::path> resolveDrivePath(std::string_view ansiPath) {
    if (ansiPath.size() < 2 || ansiPath[1] != ':') return std::nullopt;
    auto folder = folderForDrive(ansiPath[0]);
    if (!folder) return std::nullopt;
    // Leading separators have to go, since an absolute right-hand side would replace the folder in
    // the join.
    std::string_view rest = ansiPath.substr(2);
    while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) rest.remove_prefix(1);
    return rest.empty() ? *folder : *folder / paths::fromAnsi(rest);
}

}  // namespace platform::removable
