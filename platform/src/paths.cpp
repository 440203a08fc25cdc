// Path conversion, the program folder and resource look-up.
#include "platform/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/codepage.h"

namespace fs = std::filesystem;

namespace platform::paths {
namespace {

std::string envOr(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters fold, so lengths must agree and the bytes of other UTF-8 characters must
// match exactly.
bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

}  // namespace

// Converts before replacing backslashes: in GB18030 the byte 5C can be the second half of a
// character, while in UTF-8 it is always a real backslash.
fs::path fromAnsi(std::string_view ansiPath) {
    std::string utf8 = codepage::ansiToUtf8(ansiPath);
    for (char& c : utf8)
        if (c == '\\') c = '/';
    return fs::path(utf8);
}

std::string toAnsi(const fs::path& path) { return codepage::utf8ToAnsi(path.generic_string()); }

// Tested after conversion, so a leading backslash also counts as absolute and `folder` is then
// ignored.
fs::path join(const fs::path& folder, std::string_view ansiRelative) {
    fs::path rel = fromAnsi(ansiRelative);
    return rel.is_absolute() ? rel : folder / rel;
}

// CVN_HOME is used as it stands, while the data folders get a subfolder. A failure to create the
// folder is not reported here; makeProgramFolder tells the reason.
fs::path programFolder() {
    fs::path folder;
    std::string home = envOr("CVN_HOME");
    if (!home.empty()) {
        folder = home;
    } else {
        std::string data = envOr("XDG_DATA_HOME");
        if (data.empty()) data = envOr("HOME") + "/.local/share";
        folder = fs::path(data) / "cvnvtr3";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

std::error_code makeProgramFolder() {
    const fs::path folder = programFolder();
    std::error_code error;
    if (fs::is_directory(folder, error)) {
        // Creating files in a folder takes both write and search permission, so an existing folder
        // can still fail here.
        if (::access(folder.c_str(), W_OK | X_OK) != 0) return {errno, std::generic_category()};
        return {};
    }
    // Made once more to learn why it is not there.
    fs::create_directories(folder, error);
    if (error) return error;
    return fs::is_directory(folder, error) ? std::error_code{}
                                           : std::make_error_code(std::errc::not_a_directory);
}

fs::path programPath(std::string_view ansiRelative) { return join(programFolder(), ansiRelative); }

fs::path executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

std::vector<fs::path> installedResourceFolders() {
    // Installed layout: <prefix>/bin/<program> with <prefix>/share/cvnvtr3/resources;
    // build layout: <build>/bin with the resources copied to <build>/resources.
    const fs::path exeDir = executableFolder();
    std::vector<fs::path> folders;
    std::error_code ec;
    // The order counts, since resourcePath takes the first match. For a program in /opt/x/bin it
    // is /opt/x/bin/resources, /opt/x/resources, then /opt/x/share/cvnvtr3/resources; folders that
    // do not exist are left out.
    for (const fs::path& base : {exeDir / "resources", exeDir.parent_path() / "resources",
                                 exeDir.parent_path() / "share" / "cvnvtr3" / "resources"})
        if (fs::is_directory(base, ec)) folders.push_back(base);
    return folders;
}

// A file in the program folder overrides the installed one of the same name. If neither exists,
// the program folder's path is returned, so a result does not prove that the file is there.
fs::path resourcePath(std::string_view ansiRelative) {
    fs::path inData = programPath(ansiRelative);
    std::error_code ec;
    if (fs::exists(inData, ec)) return inData;
    fs::path rel = fromAnsi(ansiRelative);
    for (const fs::path& base : installedResourceFolders()) {
        fs::path candidate = base / rel;
        if (fs::exists(candidate, ec)) return candidate;
    }
    return inData;
}

// Rebuilds the path one component at a time, preferring the exact spelling and searching the
// folder only when that is missing. If a component has no match, the path comes back unchanged.
fs::path findCaseInsensitive(const fs::path& path) {
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec)) return path;
    fs::path built = path.is_absolute() ? path.root_path() : fs::path(".");
    for (const fs::path& part : path.relative_path()) {
        fs::path next = built / part;
        if (!fs::exists(next, ec)) {
            bool found = false;
            // When several entries differ only in case, the first one the folder listing yields
            // wins, and that order is unspecified.
            for (fs::directory_iterator it(built, ec), end; !ec && it != end; it.increment(ec)) {
                if (equalNoCase(it->path().filename().string(), part.string())) {
                    next = it->path();
                    found = true;
                    break;
                }
            }
            if (!found) return path;
        }
        built = next;
    }
    // Takes off the "." the walk began with, so a relative path stays relative: ./Data/a becomes
    // Data/a.
    if (!path.is_absolute()) return built.lexically_relative(".");
    return built;
}

// Returns null for an empty path, a null mode or a failed open; otherwise the caller must close
// the file.
std::FILE* openFile(std::string_view ansiPath, const char* mode) {
    if (ansiPath.empty() || !mode) return nullptr;
    return std::fopen(fromAnsi(ansiPath).c_str(), mode);
}

// Compares spelling alone, treating both slashes as equal and ignoring ASCII case. The disk is not
// consulted, and ".." or doubled slashes are not resolved.
bool samePathText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    std::string x = codepage::ansiLower(a), y = codepage::ansiLower(b);
    for (std::size_t i = 0; i < x.size(); ++i) {
        char p = x[i] == '\\' ? '/' : x[i];
        char q = y[i] == '\\' ? '/' : y[i];
        if (p != q) return false;
    }
    return true;
}

}  // namespace platform::paths
