#include "core/cdrom.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "core/files.h"
#include "platform/codepage.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace hxcomm {

namespace {

constexpr char kFirstDrive = 'D';

std::vector<fs::path> roots() {
    const char* env = std::getenv("CVN_MEDIA_ROOTS");
    std::string list = env && *env ? env : "/media:/run/media:/mnt";
    std::vector<fs::path> result;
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
    // /media/cdrom0, /mnt/usb (one level) and /media/<user>/<label>,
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
    std::sort(result.begin(), result.end());
    if (result.size() > static_cast<std::size_t>('Z' - kFirstDrive + 1)) result.resize('Z' - kFirstDrive + 1);
    return result;
}

std::optional<fs::path> mediaFolderForDrive(int letter) {
    auto folders = mediaFolders();
    int index = letter - kFirstDrive;
    if (index < 0 || index >= static_cast<int>(folders.size())) return std::nullopt;
    return folders[static_cast<std::size_t>(index)];
}

}  // namespace hxcomm

namespace {

int findOnMedia(const char* relativePath) {
    std::string_view rel = platform::codepage::fromC(relativePath);
    while (!rel.empty() && (rel.front() == '\\' || rel.front() == '/')) rel.remove_prefix(1);
    if (rel.empty()) return 0;
    fs::path relative = platform::paths::fromAnsi(rel);
    auto folders = hxcomm::mediaFolders();
    std::error_code ec;
    for (std::size_t i = 0; i < folders.size(); ++i)
        if (fs::exists(folders[i] / relative, ec)) return 'D' + static_cast<int>(i);
    return 0;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcIfCDROMReady(const char* relativePath) {
    return findOnMedia(relativePath);
}

CVN_EXPORT int CVN_STDCALL vcIfCdFileReady(const char* relativePath, char* drive) {
    int letter = findOnMedia(relativePath);
    if (letter == 0) return 0;
    if (drive) {
        drive[0] = static_cast<char>(letter);
        drive[1] = ':';
        drive[2] = '\0';
    }
    return 1;
}
