#include "core/stream_table.h"

#include <map>
#include <mutex>

namespace hxcomm {

namespace {

std::mutex gMutex;
std::map<std::int32_t, std::FILE*> gStreams;
std::int32_t gNext = 1;

}  // namespace

std::int32_t lendStream(std::FILE* stream) {
    if (!stream) return 0;
    std::lock_guard lock(gMutex);
    if (gNext <= 0) gNext = 1;
    while (gStreams.count(gNext)) ++gNext;
    gStreams[gNext] = stream;
    return gNext++;
}

std::FILE* streamFor(std::int32_t handle) {
    std::lock_guard lock(gMutex);
    auto it = gStreams.find(handle);
    return it == gStreams.end() ? nullptr : it->second;
}

int closeStream(std::int32_t handle) {
    std::FILE* stream = nullptr;
    {
        std::lock_guard lock(gMutex);
        auto it = gStreams.find(handle);
        if (it == gStreams.end()) return EOF;
        stream = it->second;
        gStreams.erase(it);
    }
    return std::fclose(stream);
}

}  // namespace hxcomm
