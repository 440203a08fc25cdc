// The single-instance lock over flock(2): held by an open descriptor, dropped
// by the kernel when the process ends, so no stale lock needs clearing.
#include "platform/instancelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

namespace platform::process {
namespace {

enum class Outcome { Taken, HeldElsewhere, Unusable };

// The runtime folder counts only when it is ours and nobody else may enter it.
bool isPrivateFolder(const char* folder) {
    if (!folder || folder[0] != '/') return false;
    struct stat st {};
    return ::lstat(folder, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// A short stable name for a folder (FNV-1a), so each program folder has its own lock.
std::string folderKey(const fs::path& folder) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error) canonical = folder;
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : canonical.string()) hash = (hash ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

int openOwnLockFile(const fs::path& file) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // A link or a file we may not open: someone else's; take the name back.
            if (attempt == 0 && (errno == ELOOP || errno == EACCES) && ::unlink(file.c_str()) == 0) continue;
            return -1;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) return fd;
        ::close(fd);
        if (attempt > 0 || ::unlink(file.c_str()) != 0) return -1;
    }
    return -1;
}

Outcome lockAt(const fs::path& file, std::vector<int>& descriptors) {
    const int fd = openOwnLockFile(file);
    if (fd < 0) return Outcome::Unusable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        descriptors.push_back(fd);
        return Outcome::Taken;
    }
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? Outcome::HeldElsewhere : Outcome::Unusable;
}

}  // namespace

std::vector<fs::path> InstanceLock::lockFiles(const std::string& name, const fs::path& programFolder) {
    std::vector<fs::path> files;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        files.push_back(fs::path(runtime) / (name + "-" + folderKey(programFolder) + ".lock"));
    files.push_back(programFolder / ("." + name + ".lock"));
    return files;
}

InstanceLock::InstanceLock(const std::string& name, const fs::path& programFolder) {
    for (const fs::path& file : lockFiles(name, programFolder)) {
        if (lockAt(file, descriptors_) != Outcome::HeldElsewhere) continue;
        acquired_ = false;
        for (int fd : descriptors_) ::close(fd);
        descriptors_.clear();
        return;
    }
}

InstanceLock::~InstanceLock() {
    for (int fd : descriptors_) ::close(fd);
}

}  // namespace platform::process
