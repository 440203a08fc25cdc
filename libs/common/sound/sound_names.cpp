/*
 * Builds sound file paths from text, without looking at the disk. A word's path comes from a
 * digest over its bytes plus up to two folders from its first letters, while recordings and clips
 * go through safeFileName before being joined to a folder. The exported functions are thin C
 * wrappers that write into the caller's buffer.
 */
#include "sound/sound_names.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/codepage.h"
#include "platform/paths.h"

namespace cvn::sound {

std::string wordSoundPath(std::string_view word) {
    if (word.empty()) return {};
    // The digest wraps around as 32-bit integers; unsigned arithmetic gives the
    // same bits without undefined overflow.
    auto b = [&](std::size_t i) {
        // Sign-extends bytes from 0x80 up, whatever the platform's char: 0xC4 counts as -60.
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(word[i])));
    };
    const std::uint32_t n = static_cast<std::uint32_t>(word.size());
    std::uint32_t h = 1;
    for (std::uint32_t i = 0; i < n; ++i) h = b(i) * h - i;
    h += b(0);
    std::uint32_t a = 0;
    for (std::uint32_t j = 1; j <= n; ++j) a = (a + b(j - 1)) * j;
    const std::uint32_t first = n * b(n - 1) * a + h;
    const std::uint32_t second = n * b(n - 1) * a * a;
    // For "a", h is 194 and a is 97, so first is 97 * 97 + 194 = 9603, second is 97 * 97 * 97 =
    // 912673 and the path is a/9603912673.mp3.
    char digest[32];
    std::snprintf(digest, sizeof digest, "%u%u", first, second);

    std::string lower = platform::codepage::ansiLower(word);
    auto letter = [](char c) { return c >= 'a' && c <= 'z'; };
    std::string folder;
    if (letter(lower[0])) {
        folder = lower.substr(0, 1);
        if (lower.size() > 1 && letter(lower[1])) folder += "/" + lower.substr(0, 2);
    }
    return (folder.empty() ? "" : folder + "/") + digest + ".mp3";
}

std::optional<std::filesystem::path> fileInFolder(std::string_view ansiFolder, std::string_view name,
                                                  std::string_view extension) {
    std::optional<std::string> safe = safeFileName(name);
    if (!safe) return std::nullopt;
    std::filesystem::path folder = platform::paths::fromAnsi(ansiFolder);
    std::filesystem::path file = platform::paths::fromAnsi(*safe + std::string(extension));
    // The name has no separators left, so this catches an extension that brings one.
    if (file.has_parent_path() || file.is_absolute()) return std::nullopt;
    return folder.empty() ? file : folder / file;
}

}  // namespace cvn::sound

CVN_EXPORT int CVN_STDCALL vcGetFileNameEnglish(const char* source, char* target) {
    if (!target) return 0;
    std::string form = cvn::sound::fileNameForm(platform::codepage::fromC(source));
    // The form is never longer than its source, which the caller's buffer holds.
    std::memcpy(target, form.c_str(), form.size() + 1);
    return static_cast<int>(form.size());
}

CVN_EXPORT int CVN_STDCALL vcConvertToSearchingSentence(char* text) {
    if (!text) return 0;
    for (char* p = text; *p; ++p) *p = cvn::sound::fileNameChar(*p);
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcWordSndFileName(const char* word, char* target) {
    if (!target) return 0;
    std::string path = cvn::sound::wordSoundPath(platform::codepage::fromC(word));
    // target needs up to 30 bytes: 5 for folders, 20 digits, 4 for .mp3 and the NUL.
    std::memcpy(target, path.c_str(), path.size() + 1);
    return static_cast<int>(path.size());
}
