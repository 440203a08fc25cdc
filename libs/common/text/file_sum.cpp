// A quick content fingerprint: the sum of a file's bytes taken as signed values.
#include <cstdint>
#include <cstdio>

#include "platform/paths.h"
#include "text/word_tools_exports.h"

CVN_EXPORT int CVN_STDCALL vcFileSum(const char* path) {
    std::FILE* in = path ? platform::paths::openFile(path, "rb") : nullptr;
    if (!in) return -1;
    // A 32-bit sum that wraps like the signed sum it stands for.
    std::uint32_t sum = 0;
    unsigned char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        for (std::size_t i = 0; i < n; ++i)
            sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(buffer[i])));
    std::fclose(in);
    const auto value = static_cast<std::int32_t>(sum);
    return value < 0 ? static_cast<int>(0u - sum) : value;
}
