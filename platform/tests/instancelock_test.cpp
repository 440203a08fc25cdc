// One copy per program and program folder: a second start, also in another
// process and without a runtime folder, finds the first; no foreign file stops it.
#include "platform/instancelock.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "test_env.h"

namespace fs = std::filesystem;
using platform::process::InstanceLock;

namespace {

// Points $XDG_RUNTIME_DIR at a folder for the test's life and restores it after.
class RuntimeFolder {
public:
    explicit RuntimeFolder(const std::optional<fs::path>& folder) {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) previous_ = old;
        if (folder)
            ::setenv("XDG_RUNTIME_DIR", folder->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    ~RuntimeFolder() {
        if (previous_)
            ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<std::string> previous_;
};

fs::path makeFolder(const fs::path& path, fs::perms mode) {
    fs::create_directories(path);
    fs::permissions(path, mode);
    return path;
}

// Starts "a second copy" in a child process; true when it got the lock.
bool secondStartAcquires(const std::string& name, const fs::path& folder, bool withoutRuntime) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (withoutRuntime) ::unsetenv("XDG_RUNTIME_DIR");
        InstanceLock lock(name, folder);
        ::_exit(lock.acquired() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(InstanceLock, OneInstancePerProgramAndFolder) {
    cvn::test::TempHome home;
    RuntimeFolder runtime(makeFolder(home.root() / "run", fs::perms::owner_all));
    const fs::path folder = home.home();
    InstanceLock first("cvnvtr3", folder);
    EXPECT_TRUE(first.acquired());
    InstanceLock second("cvnvtr3", folder);
    EXPECT_FALSE(second.acquired());
    InstanceLock other("cvnvtr3", folder.string() + "-other");
    EXPECT_TRUE(other.acquired());
    InstanceLock companion("cvnreviewer", folder);
    EXPECT_TRUE(companion.acquired()) << "each program has its own lock";
    EXPECT_FALSE(secondStartAcquires("cvnvtr3", folder, false));
    // A start without the runtime folder still meets the one that had it.
    EXPECT_FALSE(secondStartAcquires("cvnvtr3", folder, true));
    ASSERT_EQ(InstanceLock::lockFiles("cvnvtr3", folder).size(), 2u);
    EXPECT_EQ(InstanceLock::lockFiles("cvnvtr3", folder)[0].parent_path(), home.root() / "run");
}

TEST(InstanceLock, WithoutAUsableRuntimeFolderTheProgramFolderHoldsIt) {
    cvn::test::TempHome home;
    const fs::path folder = home.home();
    // Unset, relative, or open to others: none of them is used.
    const fs::path shared = makeFolder(home.root() / "shared-run", fs::perms(0777));
    for (const std::optional<fs::path>& runtime :
         {std::optional<fs::path>{}, std::optional<fs::path>{"run"}, std::optional<fs::path>{shared}}) {
        RuntimeFolder setting(runtime);
        EXPECT_EQ(InstanceLock::lockFiles("cvnvtr3", folder),
                  std::vector<fs::path>{folder / ".cvnvtr3.lock"});
        InstanceLock first("cvnvtr3", folder);
        EXPECT_TRUE(first.acquired());
        EXPECT_FALSE(secondStartAcquires("cvnvtr3", folder, false));
    }
    EXPECT_TRUE(fs::is_empty(shared));
    // The first copy ended: the next start goes ahead.
    RuntimeFolder none(std::nullopt);
    EXPECT_TRUE(secondStartAcquires("cvnvtr3", folder, false));
}

TEST(InstanceLock, NoForeignFileBlocksTheStart) {
    cvn::test::TempHome home;
    RuntimeFolder none(std::nullopt);
    const fs::path folder = home.home();
    const fs::path lockFile = folder / ".cvnvtr3.lock";
    // A link put in the lock's place is not followed and does not count.
    cvn::test::writeFile(home.root() / "elsewhere", "keep");
    fs::create_symlink(home.root() / "elsewhere", lockFile);
    {
        InstanceLock lock("cvnvtr3", folder);
        EXPECT_TRUE(lock.acquired());
        EXPECT_FALSE(fs::is_symlink(lockFile));
        EXPECT_EQ(cvn::test::readFile(home.root() / "elsewhere"), "keep");
    }
    if (::geteuid() != 0) return;  // only root can make a file another account owns
    // Another account's lock file, held by that account's process.
    fs::remove(lockFile);
    cvn::test::writeFile(lockFile, "");
    ASSERT_EQ(::chown(lockFile.c_str(), 65534, 65534), 0);
    fs::permissions(lockFile, fs::perms(0666));
    const int foreign = ::open(lockFile.c_str(), O_RDWR);
    ASSERT_GE(foreign, 0);
    ASSERT_EQ(::flock(foreign, LOCK_EX | LOCK_NB), 0);
    InstanceLock lock("cvnvtr3", folder);
    EXPECT_TRUE(lock.acquired());
    EXPECT_FALSE(secondStartAcquires("cvnvtr3", folder, false)) << "our own second start is still found";
    ::close(foreign);
}
