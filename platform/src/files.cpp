// File times via stat/utimensat and atomic file replacement.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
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

fs::path temporaryBeside(const fs::path& target) {
    std::string pattern = target.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return {};
    ::close(fd);
    return fs::path(pattern);
}

bool replace(const fs::path& source, const fs::path& target) {
    return ::rename(source.c_str(), target.c_str()) == 0;
}

bool writeAtomically(const fs::path& target, const std::function<bool(std::FILE*)>& writer) {
    fs::path tmp = temporaryBeside(target);
    if (tmp.empty()) return false;
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) ok = writer(f);
    if (f) {
        ok = (std::fflush(f) == 0) && ok && !std::ferror(f);
        if (ok) ::fsync(::fileno(f));
        ok = (std::fclose(f) == 0) && ok;
    }
    if (ok) {
        // Keep the permissions of the file we replace.
        struct stat st {};
        if (::stat(target.c_str(), &st) == 0) ::chmod(tmp.c_str(), st.st_mode & 07777);
        else ::chmod(tmp.c_str(), 0644);
        ok = replace(tmp, target);
    }
    if (!ok) {
        std::error_code ec;
        fs::remove(tmp, ec);
    }
    return ok;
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
