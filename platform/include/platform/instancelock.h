// One running copy of a program per program folder: a lock the process holds
// while it runs and the system drops when it ends, however it ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/export.h"

namespace platform::process {

// The lock is a file locked with flock(2) in two places: the private runtime
// folder ($XDG_RUNTIME_DIR, used only when it is ours and closed to others) and
// the program folder itself, so a start without a runtime folder still meets
// one with it. Nothing goes to the shared temporary folder. A lock file that
// another account owns is replaced, never obeyed: nobody else can keep us from
// starting. When neither place can hold a lock the start goes ahead.
class PLATFORM_API InstanceLock {
public:
    // Takes the lock of program `name` ("cvnvtr3", "cvnreviewer", ...) for
    // this program folder.
    InstanceLock(const std::string& name, const std::filesystem::path& programFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process holds the lock: that copy is running.
    bool acquired() const { return acquired_; }

    // The lock files for a program and folder, the runtime one first when that
    // folder is usable.
    static std::vector<std::filesystem::path> lockFiles(const std::string& name,
                                                        const std::filesystem::path& programFolder);

private:
    std::vector<int> descriptors_;
    bool acquired_ = true;
};

}  // namespace platform::process
