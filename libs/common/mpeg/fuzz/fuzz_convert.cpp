// libFuzzer target: the conversions behind vcMp3ToWav, vcExtractMp3ToWav and
// vcGetMp3FileLengthInTime, and the MP3 digest, on an MP3 held in a memory file. A digest
// made in parts must equal the one made in one run, byte for byte.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "mpeg/mp3_convert.h"
#include "mpeg/mp3_digest.h"

namespace {

std::string digestWith(const std::string& input, const std::string& digest, int threads, bool& done) {
    mpeg::DigestRequest request;
    request.threads = threads;
    done = mpeg::makeMp3Digest(input, digest, request, {}, {}) == mpeg::DigestStatus::Done;
    std::string bytes;
    if (std::FILE* f = std::fopen(digest.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        std::fclose(f);
    }
    std::remove(digest.c_str());
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int fd = memfd_create("fuzz.mp3", 0);
    static const std::string input = "/proc/self/fd/" + std::to_string(fd);
    static const std::string output = "/dev/shm/mpeg_fuzz_" + std::to_string(getpid()) + ".wav";
    if (fd < 0 || ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) return 0;
    if (size && write(fd, data, size) != static_cast<ssize_t>(size)) return 0;
    mpeg::convertMp3ToWav(input, output);
    mpeg::extractMp3ToWav(input, output, size % 3000, size % 7 ? static_cast<int>(size % 5000) : -1,
                          size & 1);
    mpeg::mp3DurationMs(input);
    std::remove(output.c_str());
    static const std::string digest = "/dev/shm/mpeg_fuzz_" + std::to_string(getpid()) + ".tmp";
    bool oneRun = false, inParts = false;
    const std::string a = digestWith(input, digest, 1, oneRun);
    const std::string b = digestWith(input, digest, 3, inParts);
    if (oneRun != inParts || a != b) __builtin_trap();
    return 0;
}
