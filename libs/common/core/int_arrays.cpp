/*
 * Stores int arrays as plain 4-byte values, lowest byte first, and works on arrays in place. The
 * bytes are split and joined with shifts, so the files do not depend on the machine's byte order.
 * vcBinarySearchIntArray needs an array sorted ascending, and vcRemoveSameUINT needs equal values
 * side by side, so the sort comes first.
 */
#include "core/int_arrays.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>
#include <string>

#include "platform/files.h"
#include "platform/paths.h"

CVN_EXPORT int CVN_STDCALL vcWriteIntArrayToFile(const char* path, const int* array, int count) {
    if (!path || !*path || (count > 0 && !array)) return -1;
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        auto v = static_cast<std::uint32_t>(array[i]);
        // The value 258 (0x102) is stored as the bytes 02 01 00 00.
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>(v >> (8 * b)));
    }
    return platform::files::writeAtomically(platform::paths::fromAnsi(path), bytes) ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcReadIntArrayFromFile(const char* path, int* array, int count) {
    std::FILE* f = path ? platform::paths::openFile(path, "rb") : nullptr;
    if (!f) return -1;
    for (int i = 0; i < count && array; ++i) {
        unsigned char b[4];
        // A file shorter than count values ends the loop early: the remaining elements keep their
        // old contents and the result is still 0.
        if (std::fread(b, 1, 4, f) != 4) break;
        // The top byte is widened to unsigned before the shift, since 0x80 and above would reach
        // an int's sign bit. FF FF FF FF reads as -1.
        array[i] =
            static_cast<int>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
    }
    return std::fclose(f) == 0 ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcGetIntArrayFileElements(const char* path) {
    std::FILE* f = path ? platform::paths::openFile(path, "rb") : nullptr;
    if (!f) return 0;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fclose(f);
    return size > 0 ? static_cast<int>(size / 4) : 0;
}

CVN_EXPORT int CVN_STDCALL vcSortIntArray(int* array, int count) {
    if (array && count > 1) std::sort(array, array + count);
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcBinarySearchIntArray(const int* array, int count, int key) {
    if (!array || count <= 0) return -1;
    const int* it = std::lower_bound(array, array + count, key);
    // With duplicates the first index is given: key 3 in {1, 3, 3, 7} gives 1. Key 4 stops at the
    // 7 and gives -1.
    return it != array + count && *it == key ? static_cast<int>(it - array) : -1;
}

CVN_EXPORT int CVN_STDCALL vcSortUINT(unsigned int* array, int count) {
    if (array && count > 1) std::sort(array, array + count);
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcRemoveSameUINT(unsigned int* array, int count) {
    if (!array || count <= 0) return count;
    // Only neighbours are compared: {2, 2, 5, 2} becomes {2, 5, 2} with the result 3. Elements
    // past the returned count hold unspecified values.
    return static_cast<int>(std::unique(array, array + count) - array);
}

CVN_EXPORT int CVN_STDCALL vcRandomIntArray(int* array, int count) {
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    if (!array || count < 2) return 0;
    // The generator is shared by all callers, and drawing from it changes its state.
    std::lock_guard lock(mutex);
    for (int k = count - 1; k > 0; --k) {
        std::uniform_int_distribution<int> pick(0, k);
        std::swap(array[k], array[pick(generator)]);
    }
    return 0;
}
