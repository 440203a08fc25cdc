// libFuzzer target: the conversions behind vcMp3ToWav, vcExtractMp3ToWav and
// vcGetMp3FileLengthInTime, on an MP3 held in a memory file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "mpeg/mp3_convert.h"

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
    return 0;
}
