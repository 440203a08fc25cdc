// The registry store: text values under a root, a key path and a value name,
// kept in one INI file per root under $XDG_CONFIG_HOME/cvnvtr3.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace platform::registry {

// Roots by their usual names; "HKCU" and "HKLM" are accepted as short forms.
inline constexpr std::string_view kCurrentUser = "HKEY_CURRENT_USER";
inline constexpr std::string_view kLocalMachine = "HKEY_LOCAL_MACHINE";
inline constexpr std::string_view kClassesRoot = "HKEY_CLASSES_ROOT";

// Key paths use '\' between keys ("Software\VB and VBA Program Settings\app\user").
// Key and value names compare without regard to ASCII case; the empty name is the
// key's unnamed (default) value. All texts are UTF-8.

// A value; nullopt when the key or value is missing. Never creates anything.
PLATFORM_API std::optional<std::string> read(std::string_view root, std::string_view key,
                                             std::string_view name);
// A value, or the caller's default.
PLATFORM_API std::string read(std::string_view root, std::string_view key, std::string_view name,
                              std::string_view defaultValue);
// Writes a value, creating the key; saved at once. False when the store cannot be
// written: the value is kept in memory (reads give it) and goes out with the next
// write that succeeds.
PLATFORM_API bool write(std::string_view root, std::string_view key, std::string_view name,
                        std::string_view value);
PLATFORM_API bool keyExists(std::string_view root, std::string_view key);
// Creates an empty key (it survives a restart of the store).
PLATFORM_API bool createKey(std::string_view root, std::string_view key);
PLATFORM_API bool removeValue(std::string_view root, std::string_view key, std::string_view name);
// Removes a key with everything below it.
PLATFORM_API bool removeKey(std::string_view root, std::string_view key);
PLATFORM_API std::vector<std::string> valueNames(std::string_view root, std::string_view key);
PLATFORM_API std::vector<std::string> subkeyNames(std::string_view root, std::string_view key);

// Writes what earlier writes could not; true when the file holds every value.
PLATFORM_API bool flush(std::string_view root);
// The file that holds root's values.
PLATFORM_API std::filesystem::path storeFile(std::string_view root);

// Drops the in-memory copies so the next call reads the files again
// (tests use it to check that values survive a restart).
PLATFORM_API void reload();

}  // namespace platform::registry
