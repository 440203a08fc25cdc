// CD-ROM look-ups over the removable media folders that stand for drives.
#include <string>
#include <system_error>

#include "core/files.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/removable.h"

namespace fs = std::filesystem;

namespace {

// Returns the drive number of the first media folder that holds the path, or 0; a hit in the
// second folder gives kFirstDrive + 1.
int findOnMedia(const char* relativePath) {
    // Leading separators go because joining a rooted path would discard the folder. An empty rest
    // would match any existing folder, so it counts as not found.
    std::string_view rel = platform::codepage::fromC(relativePath);
    while (!rel.empty() && (rel.front() == '\\' || rel.front() == '/')) rel.remove_prefix(1);
    if (rel.empty()) return 0;
    fs::path relative = platform::paths::fromAnsi(rel);
    auto folders = platform::removable::mediaFolders();
    std::error_code ec;
    for (std::size_t i = 0; i < folders.size(); ++i)
        if (fs::exists(folders[i] / relative, ec))
            return platform::removable::kFirstDrive + static_cast<int>(i);
    return 0;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcIfCDROMReady(const char* relativePath) {
    return findOnMedia(relativePath);
}

CVN_EXPORT int CVN_STDCALL vcIfCdFileReady(const char* relativePath, char* drive) {
    int letter = findOnMedia(relativePath);
    if (letter == 0) return 0;
    // A null drive asks for the answer alone; otherwise the buffer needs three bytes and is
    // written only on success.
    if (drive) {
        drive[0] = static_cast<char>(letter);
        drive[1] = ':';
        drive[2] = '\0';
    }
    return 1;
}
