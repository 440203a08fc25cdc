// Test helpers: a private program folder and settings folder per test.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cvn::test {

// Creates a fresh temporary folder, points $CVN_HOME, $XDG_CONFIG_HOME and
// $XDG_DATA_HOME into it and makes the program folder the current folder, as
// start-up does. Everything is removed (and the old folder restored) on destruction.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // The program folder ($CVN_HOME).
    std::filesystem::path home() const { return root_ / "home"; }
    std::filesystem::path path(std::string_view relative) const { return home() / relative; }

private:
    std::filesystem::path root_;
    std::filesystem::path previousFolder_;
};

void writeFile(const std::filesystem::path& path, std::string_view bytes);
std::string readFile(const std::filesystem::path& path);

}  // namespace cvn::test
