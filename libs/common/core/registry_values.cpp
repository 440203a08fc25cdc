/*
 * Lets callers with numeric root handles and ANSI text use a registry store that is addressed by
 * root name and UTF-8 text. Reads go through readAnsi and writes through writeAnsi, which convert
 * the text and refuse an unknown root or a null subkey. Numbers are stored as decimal text, so
 * integer and string calls work on the same values.
 */
#include "core/registry_values.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/codepage.h"
#include "platform/registry.h"

namespace cp = platform::codepage;
namespace reg = platform::registry;

namespace {

constexpr unsigned kClassesRoot = 0x80000000u;
constexpr unsigned kCurrentUser = 0x80000001u;
constexpr unsigned kLocalMachine = 0x80000002u;

std::optional<std::string_view> rootName(int root) {
    // The root constants lie above the int range, so they arrive as negative numbers: 0x80000001
    // comes in as -2147483647 and the cast restores it.
    switch (static_cast<unsigned>(root)) {
        case kClassesRoot:
            return reg::kClassesRoot;
        case kCurrentUser:
            return reg::kCurrentUser;
        case kLocalMachine:
            return reg::kLocalMachine;
        default:
            return std::nullopt;
    }
}

// The unnamed (default) value of a key, named as registry exports name it.
std::string valueName(const char* name) {
    std::string_view n = cp::fromC(name);
    return n.empty() ? std::string("@") : cp::ansiToUtf8(n);
}

std::optional<std::string> readAnsi(int root, const char* subKey, const char* name) {
    auto r = rootName(root);
    if (!r || !subKey) return std::nullopt;
    auto value = reg::read(*r, cp::ansiToUtf8(subKey), valueName(name));
    // A missing value stays distinct from one that exists with empty text.
    if (!value) return std::nullopt;
    return cp::utf8ToAnsi(*value);
}

int writeAnsi(int root, const char* subKey, const char* name, std::string_view text) {
    auto r = rootName(root);
    if (!r || !subKey) return -1;
    return reg::write(*r, cp::ansiToUtf8(subKey), valueName(name), cp::ansiToUtf8(text)) ? 0 : -1;
}

constexpr const char* kNavigateKey = "AppEvents\\Schemes\\Apps\\Explorer\\Navigating\\.Current";

std::string installPath(const char* key) {
    return readAnsi(static_cast<int>(kCurrentUser), key, "InstallPath").value_or(std::string());
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcGetKeyValueInt(int root, const char* subKey, const char* name, int* value) {
    auto text = readAnsi(root, subKey, name);
    if (!text || text->empty() || !value) return -1;
    // strtoll sets errno only on failure, so an old error has to be cleared before the call.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text->c_str(), &end, 10);
    // The range takes in signed and unsigned 32-bit values: "-5" gives -5 and "4294967295" gives
    // -1. Trailing text such as "12a" is refused, and *value is then left unchanged.
    if (errno || *end || v < -2147483648LL || v > 4294967295LL) return -1;
    *value =
        static_cast<int>(static_cast<unsigned>(v));  // DWORD values above 2^31 read back as negative ints
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcGetKeyValueString(int root, const char* subKey, const char* name, char* buffer,
                                               int* size) {
    auto text = readAnsi(root, subKey, name);
    if (!text || !buffer || !size || *size < 0) return -1;
    const int stored = static_cast<int>(text->size()) + 1;
    if (stored > *size) return -1;
    std::memcpy(buffer, text->c_str(), static_cast<std::size_t>(stored));
    buffer[stored] = '\0';
    *size = stored;
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcWriteKeyValueInt(int root, const char* subKey, const char* name, int value) {
    return writeAnsi(root, subKey, name, std::to_string(value));
}

CVN_EXPORT int CVN_STDCALL vcWriteKeyValueString(int root, const char* subKey, const char* name,
                                                 const char* text) {
    return writeAnsi(root, subKey, name, cp::fromC(text));
}

CVN_EXPORT int CVN_STDCALL vcDeleteKeyValue(int root, const char* subKey, const char* name) {
    auto r = rootName(root);
    if (r && subKey) reg::removeValue(*r, cp::ansiToUtf8(subKey), valueName(name));
    // The result is 0 in every case, also for an unknown root, so it does not show whether a value
    // was removed.
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcRemoveNavigateSnd(char* savedPath) {
    auto current = readAnsi(static_cast<int>(kCurrentUser), kNavigateKey, "");
    // The caller's buffer must hold at least 201 bytes. A missing value is saved as empty text.
    if (savedPath) cp::copyToBuffer(savedPath, 201, current.value_or(std::string()));
    // The value is emptied, not removed. The text saved above can be put back with
    // vcSetNavigateSnd, which writes the same default value.
    return writeAnsi(static_cast<int>(kCurrentUser), kNavigateKey, "", "");
}

CVN_EXPORT int CVN_STDCALL vcSetNavigateSnd(const char* soundPath) {
    return writeAnsi(static_cast<int>(kCurrentUser), kNavigateKey, "", cp::fromC(soundPath));
}

std::string GetPellowInstallPath() {
    return installPath("Software\\Corvanesoft\\Pellow");
}

std::string GetTamrikInstallPath() {
    return installPath("Software\\VB and VBA Program Settings\\tamrik7\\User");
}
