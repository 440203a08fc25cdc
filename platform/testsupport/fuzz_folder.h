// The folder a fuzz target writes its files in: made fresh for the process under
// the temporary directory, with a name nobody can foresee and mode 700 (mkdtemp),
// and removed when the process ends. Never a fixed or guessable name in the
// shared temporary directory.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace cvn::fuzz {

inline const std::filesystem::path& privateFolder(const char* name) {
    struct Folder {
        std::filesystem::path path;
        explicit Folder(const char* prefix) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
            if (!::mkdtemp(pattern.data())) std::abort();
            path = pattern;
        }
        ~Folder() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    };
    static const Folder folder(name);
    return folder.path;
}

}  // namespace cvn::fuzz
