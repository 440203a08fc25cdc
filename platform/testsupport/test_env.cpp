#include "test_env.h"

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
    fs::current_path(previousFolder_, ec);
    platform::registry::reload();
    fs::remove_all(root_, ec);
}

void writeFile(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace cvn::test
