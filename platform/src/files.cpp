// File times via stat/utimensat and atomic file replacement.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace platform::files {

std::optional<FileTimes> readTimes(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileTimes{st.st_atim, st.st_mtim};
}

bool writeTimes(const fs::path& path, const FileTimes& times) {
    timespec ts[2] = {times.access, times.modification};
    return ::utimensat(AT_FDCWD, path.c_str(), ts, 0) == 0;
}

bool copyTimes(const fs::path& source, const fs::path& target) {
    auto t = readTimes(source);
    return t && writeTimes(target, *t);
}

bool sameModificationTime(const fs::path& a, const fs::path& b) {
    auto ta = readTimes(a), tb = readTimes(b);
    if (!ta || !tb) return false;
    return ta->modification.tv_sec == tb->modification.tv_sec &&
           ta->modification.tv_nsec == tb->modification.tv_nsec;
}

namespace {

// The mode open(2) gives a new file: 0666 less the umask. /proc reports the
// umask without changing it; umask(2) would change it for every thread.
mode_t newFileMode() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// A replaced file keeps its permissions; a new one gets a new file's.
mode_t modeFor(const fs::path& target) {
    struct stat st {};
    return ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : newFileMode();
}

// Makes the rename itself survive a crash: the folder entry is on disk too.
void syncFolder(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// fsync fails with EINVAL where the file system cannot sync (pipes, some FUSE
// mounts): that is no write error.
bool synced(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
}

}  // namespace

TemporaryFile openTemporaryBeside(const fs::path& target, const char* mode) {
    std::string pattern = target.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return {};
    std::FILE* file = ::fdopen(fd, mode);
    if (!file) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return {};
    }
    return {fs::path(pattern), file};
}

fs::path temporaryBeside(const fs::path& target) {
    const TemporaryFile temporary = openTemporaryBeside(target);
    if (temporary.file) std::fclose(temporary.file);
    return temporary.path;
}

bool replace(const fs::path& source, const fs::path& target) {
    ::chmod(source.c_str(), modeFor(target));  // best effort: some file systems keep no modes
    if (::rename(source.c_str(), target.c_str()) != 0) return false;
    syncFolder(target);
    return true;
}

bool writeAtomically(const fs::path& target, const std::function<bool(std::FILE*)>& writer) {
    // The temporary is written through the descriptor mkstemp opened: its name
    // is never opened again, so nobody can swap another file in between.
    const TemporaryFile scratch = openTemporaryBeside(target);
    if (!scratch.file) return false;
    const std::string temporary = scratch.path.string();
    std::FILE* f = scratch.file;
    const int fd = ::fileno(f);
    bool ok = writer(f);
    ok = (std::fflush(f) == 0) && ok && !std::ferror(f);
    if (ok) ::fchmod(fd, modeFor(target));  // best effort: some file systems keep no modes
    ok = ok && synced(fd);
    ok = (std::fclose(f) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (ok)
        syncFolder(target);
    else
        ::unlink(temporary.c_str());
    return ok;
}

long long appendWhole(const fs::path& target, std::string_view bytes) {
    std::error_code error;
    const auto size = fs::file_size(target, error);
    const long long oldLength = error ? -1 : static_cast<long long>(size);
    std::FILE* f = std::fopen(target.c_str(), "ab");
    if (!f) return -1;
    // Written straight to the descriptor, so that nothing is left buffered after a failure.
    const int fd = ::fileno(f);
    bool ok = bytes.empty() || ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (!ok && oldLength >= 0) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, oldLength);
    }
    ok = std::fclose(f) == 0 && ok;
    if (!ok && oldLength < 0) fs::remove(target, error);
    return ok ? std::max(oldLength, 0LL) : -1;
}

bool writeAtomically(const fs::path& target, std::string_view bytes) {
    return writeAtomically(target, [&](std::FILE* f) {
        return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    });
}

std::optional<std::string> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

}  // namespace platform::files
