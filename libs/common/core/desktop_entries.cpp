/*
 * Keeps start-up programs and shortcuts as small text files that a Linux desktop reads. The hxcomm
 * helpers find the folders and translate command lines and values. The exports for entries turn an
 * ANSI name into a file name through entryFileName, then build a body for writeEntry or delete
 * through removeEntry. A command line is split by splitCommandLine, each argument is quoted by
 * execArgument, and the joined line goes through escapeValue. No state is held between calls: the
 * files are the record, and vcIfStartupRun reads back what setStartup stored.
 */
#include "core/desktop_entries.h"

#include <strings.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "core/patterns.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace fs = std::filesystem;
namespace cp = platform::codepage;

namespace hxcomm {

namespace {

// With HOME unset or empty the result is ".", so folders built on it are relative to the working
// directory.
fs::path home() {
    const char* h = std::getenv("HOME");
    return h && *h ? fs::path(h) : fs::path(".");
}

// An empty variable counts as unset; the fallback is a path relative to home().
fs::path xdg(const char* variable, const char* fallback) {
    const char* v = std::getenv(variable);
    return v && *v ? fs::path(v) : home() / fallback;
}

}  // namespace

fs::path autostartFolder() {
    return xdg("XDG_CONFIG_HOME", ".config") / "autostart";
}

fs::path applicationsFolder() {
    return xdg("XDG_DATA_HOME", ".local/share") / "applications";
}

fs::path desktopFolder() {
    if (const char* d = std::getenv("XDG_DESKTOP_DIR"); d && *d) return d;
    // The user's configured folder, as xdg-user-dirs writes it.
    std::ifstream dirs(xdg("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
    for (std::string line; std::getline(dirs, line);) {
        const std::string key = "XDG_DESKTOP_DIR=\"";
        // The prefix test comes first, so back() is reached only on a line that is not empty.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // "$HOME/Desk" is cut at 6, giving "Desk"; a bare "$HOME" is cut at 5, giving "". The
        // slash must go, because joining an absolute path to home() would discard home().
        if (value.rfind("$HOME", 0) == 0) return home() / value.substr(value.size() > 5 ? 6 : 5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return home() / "Desktop";
}

// Quotes toggle grouping and are dropped, while backslashes stay as they are, so paths survive.
// For example, "C:\My App\a.exe" /x gives C:\My App\a.exe and /x, and a"b c"d gives the single
// argument ab cd. An unclosed quote runs to the end of the text.
std::vector<std::string> splitCommandLine(std::string_view commandLine) {
    std::vector<std::string> args;
    std::string current;
    bool quoted = false, any = false;
    for (char c : commandLine) {
        if (c == '"') {
            quoted = !quoted;
            // Marks an argument as begun even when nothing stands between the quotes, so "" yields
            // an empty argument while a run of blanks yields none.
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any) args.push_back(current);
            current.clear();
            any = false;
        } else {
            current.push_back(c);
            any = true;
        }
    }
    if (any) args.push_back(current);
    return args;
}

// An empty argument needs quotes too, or it would vanish from the line. For example, 50% $x
// becomes "50%% \$x" with the quotes included, while 50% alone becomes 50%% without quotes.
std::string execArgument(std::string_view argument) {
    std::string out;
    bool needsQuotes =
        argument.empty() || argument.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string_view::npos;
    if (needsQuotes) out.push_back('"');
    for (char c : argument) {
        if (needsQuotes && (c == '"' || c == '`' || c == '$' || c == '\\')) out.push_back('\\');
        out.push_back(c);
        if (c == '%') out.push_back('%');  // not a field code
    }
    if (needsQuotes) out.push_back('"');
    return out;
}

std::string escapeValue(std::string_view value) {
    std::string out;
    for (char c : value) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out.push_back(c);
        }
    }
    // Only a leading blank needs this, since readers skip blanks after the equals sign. It runs
    // after the loop so that its own backslash is not doubled.
    if (!out.empty() && out.front() == ' ') out.replace(0, 1, "\\s");
    return out;
}

// Reads each backslash together with the character after it, so an escaped backslash followed by n
// stays a backslash and an n and does not turn into a line break. An unknown escape yields its
// second character, and a lone backslash at the end is kept.
std::string unescapeValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out.push_back(value[i]);
            continue;
        }
        char c = value[++i];
        out.push_back(c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c == 's' ? ' ' : c);
    }
    return out;
}

// The first line starting with the key and "=" wins, whatever group it stands in. A file that
// cannot be opened gives no lines and so the same nullopt as a missing key.
std::optional<std::string> entryValue(const fs::path& entry, std::string_view key) {
    std::ifstream in(entry);
    std::string prefix = std::string(key) + "=";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return unescapeValue(line.substr(prefix.size()));
    return std::nullopt;
}

}  // namespace hxcomm

namespace {

// A file name for an entry: one plain name, ".lnk" replaced by ".desktop".
std::optional<std::string> entryFileName(const char* ansiName, std::string_view suffix = {}) {
    std::string name = cp::ansiToUtf8(cp::fromC(ansiName));
    // The ending is matched in any letter case and only when something precedes it. "Word.LNK"
    // with the suffix "-service" ends up as "Word-service.desktop".
    if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".lnk") == 0)
        name.resize(name.size() - 4);
    if (name.size() > 8 && name.compare(name.size() - 8, 8, ".desktop") == 0) name.resize(name.size() - 8);
    // Callers join the result to a folder, so a name with a separator or a dot name is refused to
    // keep the entry directly inside that folder.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\\n\r") != std::string::npos)
        return std::nullopt;
    return name + std::string(suffix) + ".desktop";
}

bool writeEntry(const fs::path& path, const std::string& body) {
    std::error_code ec;
    // The error is not looked at here: if the folder cannot be made, the write below fails and
    // reports it.
    fs::create_directories(path.parent_path(), ec);
    if (!platform::files::writeAtomically(path, body)) return false;
    // Desktops start only launchers that are marked executable.
    fs::permissions(path, fs::perms::owner_exec | fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add, ec);
    return true;
}

// Quoting comes before escaping because a reader undoes them in the reverse order. The argument $x
// is first quoted as "\$x", and escapeValue then doubles that backslash.
std::string execLine(std::string_view program, const std::vector<std::string>& arguments) {
    std::string exec = hxcomm::execArgument(program);
    for (const std::string& a : arguments) exec += " " + hxcomm::execArgument(a);
    return hxcomm::escapeValue(exec);
}

// Holds the command line as the caller gave it, so vcIfStartupRun can compare it without undoing
// the path conversion and quoting in Exec.
constexpr const char* kCommandLineKey = "X-Cvn-CommandLine";

// Returns -1 for an unusable name, a command line without arguments or a failed write, and 0
// otherwise. The same name and suffix lead to the same file, so a second call replaces the entry.
int setStartup(const char* entryName, const char* commandLine, std::string_view suffix) {
    auto file = entryFileName(entryName, suffix);
    std::string command = cp::ansiToUtf8(cp::fromC(commandLine));
    auto args = hxcomm::splitCommandLine(command);
    if (!file || args.empty()) return -1;
    // fromAnsi takes ANSI text, so the program, already decoded to UTF-8 for splitting, is encoded
    // back first.
    std::string program = platform::paths::fromAnsi(cp::utf8ToAnsi(args.front())).string();
    args.erase(args.begin());
    std::string body =
        "[Desktop Entry]\nType=Application\nName=" + hxcomm::escapeValue(cp::ansiToUtf8(entryName)) +
        "\nExec=" + execLine(program, args) + "\n" + kCommandLineKey + "=" + hxcomm::escapeValue(command) +
        "\nX-GNOME-Autostart-enabled=true\n";
    return writeEntry(hxcomm::autostartFolder() / *file, body) ? 0 : -1;
}

// An entry that does not exist gives -1 as well, because fs::remove returns false for it.
int removeEntry(const std::optional<std::string>& file, const fs::path& folder) {
    if (!file) return -1;
    std::error_code ec;
    return fs::remove(folder / *file, ec) ? 0 : -1;
}

// Sets the service entries apart by file name, so one entryName can have both kinds in the
// autostart folder.
constexpr std::string_view kServiceSuffix = "-service";

}  // namespace

CVN_EXPORT int CVN_STDCALL vcSetStartupRun(const char* entryName, const char* commandLine) {
    return setStartup(entryName, commandLine, {});
}

// The outcome of the removal is dropped: callers get 0 even when there was no such entry.
CVN_EXPORT int CVN_STDCALL vcRemoveStartupRun(const char* entryName) {
    removeEntry(entryFileName(entryName), hxcomm::autostartFolder());
    return 0;
}

// Compares the whole stored text, ignoring letter case. An extra blank or a different quote makes
// it a different command and gives 0.
CVN_EXPORT int CVN_STDCALL vcIfStartupRun(const char* entryName, const char* commandLine) {
    auto file = entryFileName(entryName);
    if (!file) return 0;
    auto stored = hxcomm::entryValue(hxcomm::autostartFolder() / *file, kCommandLineKey);
    std::string wanted = cp::ansiToUtf8(cp::fromC(commandLine));
    return stored && strcasecmp(stored->c_str(), wanted.c_str()) == 0 ? 1 : 0;
}

// Gives 1 when the entry already matches and nothing is written, 0 when it was written now, and -1
// when that failed.
CVN_EXPORT int CVN_STDCALL vcMakeSureStartupRun(const char* entryName, const char* commandLine) {
    return vcIfStartupRun(entryName, commandLine) == 1 ? 1 : vcSetStartupRun(entryName, commandLine);
}

CVN_EXPORT int CVN_STDCALL vcSetStartupRunService(const char* entryName, const char* commandLine) {
    return setStartup(entryName, commandLine, kServiceSuffix);
}

CVN_EXPORT int CVN_STDCALL vcRemoveStartupRunService(const char* entryName) {
    removeEntry(entryFileName(entryName, kServiceSuffix), hxcomm::autostartFolder());
    return 0;
}

int CreateShellLink(const char* targetPath, const fs::path& linkPath, const char* arguments,
                    const char* description, const char* workingFolder, int, int controlPanel) {
    // A target is required only for a program link; the settings link ignores both targetPath and
    // arguments.
    if (linkPath.empty() || (!controlPanel && cp::fromC(targetPath).empty())) return -1;
    std::string exec;
    if (controlPanel) {
        // This is a complete command line, so it bypasses execLine, which would quote the blank
        // and make both words one program name.
        exec = hxcomm::escapeValue("xdg-open settings:");
    } else {
        std::string program = platform::paths::fromAnsi(cp::fromC(targetPath)).string();
        exec = execLine(program, hxcomm::splitCommandLine(cp::ansiToUtf8(cp::fromC(arguments))));
    }
    // The shown name comes from the file name: "Word.desktop" gives "Word".
    std::string name = linkPath.stem().string();
    std::string body =
        "[Desktop Entry]\nType=Application\nName=" + hxcomm::escapeValue(name) + "\nExec=" + exec + "\n";
    if (std::string_view d = cp::fromC(description); !d.empty())
        body += "Comment=" + hxcomm::escapeValue(cp::ansiToUtf8(d)) + "\n";
    if (std::string_view w = cp::fromC(workingFolder); !w.empty())
        body += "Path=" + hxcomm::escapeValue(platform::paths::fromAnsi(w).string()) + "\n";
    return writeEntry(linkPath, body) ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcAddShortCutToDeskTop(const char* targetPath, const char* arguments,
                                                  const char* linkName, const char* workingFolder,
                                                  int hotKey) {
    auto file = entryFileName(linkName);
    if (!file) return -1;
    return CreateShellLink(targetPath, hxcomm::desktopFolder() / *file, arguments, "", workingFolder, hotKey,
                           0);
}

CVN_EXPORT int CVN_STDCALL vcDeleteDeskTopShortCut(const char* linkName) {
    return removeEntry(entryFileName(linkName), hxcomm::desktopFolder());
}

CVN_EXPORT int CVN_STDCALL vcDeleteItemInProgramGroup(const char* groupName, const char* itemName) {
    std::string group = cp::ansiToUtf8(cp::fromC(groupName));
    // The group must be one plain folder name, since it is joined to the applications folder
    // before the delete.
    if (group.empty() || group == "." || group == ".." || group.find_first_of("/\\") != std::string::npos)
        return -1;
    return removeEntry(entryFileName(itemName), hxcomm::applicationsFolder() / group);
}

CVN_EXPORT int CVN_STDCALL vcDeleteItemInStartMenu(const char* itemName) {
    return removeEntry(entryFileName(itemName), hxcomm::applicationsFolder());
}

// Returns 1 once at least one entry matches, and directories among the matches are left in place.
// The separator is added when missing, so C:\app searches C:\app\st5unst.*; an empty folder is
// refused.
CVN_EXPORT int CVN_STDCALL vcDeleteSt5unst(const char* folder) {
    std::string pattern(cp::fromC(folder));
    if (pattern.empty()) return -1;
    if (pattern.back() != '\\' && pattern.back() != '/') pattern.push_back('\\');
    auto entries = hxcomm::findEntries(pattern + "st5unst.*");
    if (entries.empty()) return -1;
    std::error_code ec;
    for (const fs::path& p : entries)
        if (!fs::is_directory(p, ec)) fs::remove(p, ec);
    return 1;
}
