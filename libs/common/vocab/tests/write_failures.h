// Write failures for the tests of the vocabulary files: while a FileSizeLimit
// lives, every write to a regular file past the limit fails as on a full disk
// (the kernel's own file-size limit, so even a privileged test user meets it).
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace vocabtest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};

}  // namespace vocabtest
