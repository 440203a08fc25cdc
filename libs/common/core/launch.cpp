#include "core/launch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QString>

#include <system_error>
#include <thread>

#include "core/files.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"

extern char** environ;

namespace fs = std::filesystem;

namespace hxcomm {

bool startProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Reap the child when it ends so no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace hxcomm

CVN_EXPORT int CVN_STDCALL vcDispFileInWordpad(const char* path) {
    // The desktop's word processor is whatever opens the document by default.
    std::string_view p = platform::codepage::fromC(path);
    std::error_code ec;
    if (p.empty() || p.find("://") != std::string_view::npos ||
        !fs::is_regular_file(platform::paths::fromAnsi(p), ec))
        return 0;
    const fs::path document = platform::paths::fromAnsi(p);
    if (!platform::ui::isOpenableDocument(document)) return 0;
    if (platform::ui::openDocument(document)) return 1;
    // Nothing on this desktop opens documents: the learner is told to open it by hand.
    return platform::ui::messageBox(QString::fromUtf8("找不到wordpad.exe。请您自己用WORD或写字板打开文件。"));
}
