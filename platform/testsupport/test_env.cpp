/*
 * Gives a test folders and limits of its own by changing state that belongs to the whole process.
 * Constructors remember the old current folder, runtime folder variable or size limit, and
 * destructors put it back. Nested objects of one type must therefore end in reverse order of their
 * making.
 */
#include "test_env.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/registry.h"

namespace fs = std::filesystem;

namespace cvn::test {

TempHome::TempHome() {
    std::string pattern = (fs::temp_directory_path() / "cvntest-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    // mkdtemp has replaced the X's in pattern with the name it created.
    root_ = pattern;
    fs::create_directories(home());
    fs::create_directories(root_ / "config");
    fs::create_directories(root_ / "data");
    ::setenv("CVN_HOME", home().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    previousFolder_ = fs::current_path();
    fs::current_path(home());
    platform::registry::reload();
}

TempHome::~TempHome() {
    std::error_code ec;
    // The process leaves the folder before it is deleted; the error code keeps a failure from
    // throwing out of the destructor.
    fs::current_path(previousFolder_, ec);
    platform::registry::reload();
    fs::remove_all(root_, ec);
}

PrivateRuntimeFolder::PrivateRuntimeFolder() {
    std::string pattern = (fs::temp_directory_path() / "cvnrun-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");  // mode 700
    folder_ = pattern;
    if (const char* previous = std::getenv("XDG_RUNTIME_DIR")) {
        // Copied at once, because setenv may invalidate the pointer. The flag tells an unset
        // variable from an empty one.
        previous_ = previous;
        hadPrevious_ = true;
    }
    ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
    if (hadPrevious_)
        ::setenv("XDG_RUNTIME_DIR", previous_.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

FileSizeLimit::FileSizeLimit(long long bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // An unlimited value becomes -1 here and turns back into the same value in the destructor.
    previousSoft_ = static_cast<long long>(limit.rlim_cur);
    // Only the soft limit changes: an unprivileged process could not raise a lowered hard limit
    // again.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(previousSoft_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Restored after the limit, so no write in between can raise a deadly signal.
    std::signal(SIGXFSZ, previousSignal_);
}

fs::path builtProgram(std::string_view name) {
    return fs::path(CVN_TESTSUPPORT_BIN_DIR) / name;
}

void writeFile(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace cvn::test
