// A learner's own note per question, in 512-byte slots addressed by the low
// 24 bits of the question number.
#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "qbank/qbank_exports.h"

namespace {

constexpr int kSlotSize = 512;
constexpr std::size_t kCommentLimit = 510;

off_t slotOffset(int question) {
    return static_cast<off_t>(static_cast<std::uint32_t>(question) & 0xFFFFFFu) * kSlotSize;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcCreateBlankUserCommentFile(const char* path, int slots) {
    if (!path) return -1;
    const std::string zeros(static_cast<std::size_t>(slots > 0 ? slots : 0) * kSlotSize, '\0');
    return platform::files::writeAtomically(platform::paths::fromAnsi(path), zeros) ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcWriteUserComment(const char* path, int question, const char* comment) {
    std::FILE* file = path ? platform::paths::openFile(path, "r+b") : nullptr;
    if (!file) return -1;
    const std::string_view text = platform::codepage::fromC(comment);
    const std::size_t n =
        text.size() <= kCommentLimit ? text.size() : platform::codepage::cutPoint(text, kCommentLimit);
    const bool written = fseeko(file, slotOffset(question), SEEK_SET) == 0 &&
                         std::fwrite(text.data(), 1, n, file) == n && std::fputc('\0', file) != EOF;
    return std::fclose(file) == 0 && written ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcGetUserComment(const char* path, int question, char* comment) {
    std::FILE* file = path ? platform::paths::openFile(path, "rb") : nullptr;
    if (!file) return -1;
    char slot[kSlotSize] = {};
    const std::size_t n =
        fseeko(file, slotOffset(question), SEEK_SET) == 0 ? std::fread(slot, 1, kSlotSize, file) : 0;
    std::fclose(file);
    // A slot past the end of the file holds no comment; a damaged one stays within its slot.
    // The caller gets the comment and its NUL, and the rest of its buffer stays as it was.
    slot[kSlotSize - 1] = '\0';
    if (comment) std::memcpy(comment, slot, std::strlen(slot) + 1);
    return n == 0 ? 0 : static_cast<signed char>(slot[0]);
}
