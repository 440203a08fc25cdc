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

// Points $XDG_RUNTIME_DIR at a fresh private folder (mode 700) for as long as it
// lives, so window titles published by a test and its child processes meet no
// other test's. The previous value comes back on destruction.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder();
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::string previous_;
    bool hadPrevious_ = false;
};

// While it lives, writing a file past the given size fails (EFBIG) for this
// process, root included: a way to make a save fail where permissions cannot.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    long long previousSoft_ = 0;
    void (*previousSignal_)(int) = nullptr;
};

// The path of a program built beside the tests (bin/).
std::filesystem::path builtProgram(std::string_view name);

void writeFile(const std::filesystem::path& path, std::string_view bytes);
std::string readFile(const std::filesystem::path& path);

}  // namespace cvn::test
