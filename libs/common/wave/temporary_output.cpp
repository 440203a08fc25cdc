#include "wave/temporary_output.h"

#include <system_error>

#include "platform/files.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace cvn::wave {

TemporaryOutput::TemporaryOutput(std::string_view ansiTarget)
    : target_(platform::paths::fromAnsi(ansiTarget)), temporary_(platform::files::temporaryBeside(target_)) {}

TemporaryOutput::~TemporaryOutput() {
    if (!committed_ && !temporary_.empty()) {
        std::error_code ec;
        fs::remove(temporary_, ec);
    }
}

std::string TemporaryOutput::ansiPath() const { return platform::paths::toAnsi(temporary_); }

bool TemporaryOutput::commit() {
    if (temporary_.empty() || committed_) return false;
    std::error_code ec;
    // mkstemp makes the file private; the result is an ordinary user file.
    fs::permissions(temporary_,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                    ec);
    committed_ = platform::files::replace(temporary_, target_);
    return committed_;
}

}  // namespace cvn::wave
