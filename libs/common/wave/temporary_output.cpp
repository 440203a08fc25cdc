/*
 * Reserves a temporary file beside the target, then either renames it over the target or deletes
 * it on destruction. The flag set by a successful rename decides which, so a failed commit still
 * cleans up. The paired commit builds on this and holds a second name for the first target's old
 * file as its undo.
 */
#include "wave/temporary_output.h"

#include <unistd.h>

#include <system_error>

#include "platform/files.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace cvn::wave {

// temporary_ is made from target_, so target_ must stay declared before it.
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

bool commitTogether(TemporaryOutput& first, TemporaryOutput& second) {
    std::error_code ec;
    // A second name for the first target's old file, so it outlives the first rename.
    fs::path kept;
    if (fs::exists(first.target(), ec)) {
        kept = platform::files::temporaryBeside(first.target());
        if (kept.empty()) return false;
        // link() refuses an existing name, so the reserved file has to go first; the copy serves
        // where hard links do not work.
        fs::remove(kept, ec);
        if (::link(first.target().c_str(), kept.c_str()) != 0 &&
            !fs::copy_file(first.target(), kept, fs::copy_options::overwrite_existing, ec)) {
            fs::remove(kept, ec);
            return false;
        }
    }
    if (!first.commit()) {
        if (!kept.empty()) fs::remove(kept, ec);
        return false;
    }
    if (!second.commit()) {
        // With no old file to put back, undoing the first rename means removing the new file.
        if (kept.empty())
            fs::remove(first.target(), ec);
        else
            platform::files::replace(kept, first.target());
        return false;
    }
    if (!kept.empty()) fs::remove(kept, ec);
    return true;
}

}  // namespace cvn::wave
