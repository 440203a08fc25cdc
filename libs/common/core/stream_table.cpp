/*
 * Maps positive 32-bit handles to open stdio streams in one map guarded by a mutex. Streams enter
 * through lend, either handed over by the caller or opened here, and leave through closeStream.
 * For a file opened with a w mode that call also does the final move, so the target keeps its old
 * content until then.
 */
#include "core/stream_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <system_error>

#include "platform/files.h"

namespace hxcomm {

namespace {

struct Lent {
    std::FILE* stream;
    std::filesystem::path temporary;  // set for a new file written beside its target
    std::filesystem::path target;
};

std::mutex gMutex;
std::map<std::int32_t, Lent> gStreams;
std::int32_t gNext = 1;

std::int32_t lend(Lent entry) {
    std::lock_guard lock(gMutex);
    if (gNext <= 0) gNext = 1;
    while (gStreams.count(gNext)) ++gNext;
    gStreams[gNext] = std::move(entry);
    return gNext++;
}

}  // namespace

std::int32_t lendStream(std::FILE* stream) {
    return stream ? lend({stream, {}, {}}) : 0;
}

std::int32_t openLentStream(const std::filesystem::path& path, const char* mode) {
    // Other modes open the path itself, so their writes need no replacing step at close; a null
    // mode means rb.
    if (!mode || mode[0] != 'w') {
        std::FILE* f = std::fopen(path.c_str(), mode ? mode : "rb");
        return f ? lend({f, {}, {}}) : 0;
    }
    const platform::files::TemporaryFile temporary = platform::files::openTemporaryBeside(path, mode);
    return temporary.file ? lend({temporary.file, temporary.path, path}) : 0;
}

std::FILE* streamFor(std::int32_t handle) {
    std::lock_guard lock(gMutex);
    auto it = gStreams.find(handle);
    return it == gStreams.end() ? nullptr : it->second.stream;
}

int closeStream(std::int32_t handle) {
    Lent entry;
    {
        std::lock_guard lock(gMutex);
        auto it = gStreams.find(handle);
        if (it == gStreams.end()) return EOF;
        // Taken out under the lock but closed after it, so a slow disk does not hold up other
        // handles.
        entry = std::move(it->second);
        gStreams.erase(it);
    }
    if (entry.temporary.empty()) return std::fclose(entry.stream);
    bool ok = std::fflush(entry.stream) == 0 && !std::ferror(entry.stream);
    if (ok) ::fsync(::fileno(entry.stream));
    // fclose stands first in the condition so that the stream is closed even after a failed flush.
    ok = std::fclose(entry.stream) == 0 && ok;
    if (ok) {
        // The new file takes over the permission bits of the one it replaces, or 0644 when there
        // is none.
        struct stat st {};
        ::chmod(entry.temporary.c_str(),
                ::stat(entry.target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
        ok = platform::files::replace(entry.temporary, entry.target);
    }
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(entry.temporary, ec);
    }
    return ok ? 0 : EOF;
}

}  // namespace hxcomm
