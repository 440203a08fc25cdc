// An output file written beside its target under a temporary name and renamed
// over the target only when complete, so a failure never leaves a half-written
// file in place of the old one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cvn::wave {

class TemporaryOutput {
public:
    // The target as ANSI path text.
    explicit TemporaryOutput(std::string_view ansiTarget);
    ~TemporaryOutput();
    TemporaryOutput(const TemporaryOutput&) = delete;
    TemporaryOutput& operator=(const TemporaryOutput&) = delete;

    // False when no temporary file could be made beside the target.
    bool valid() const { return !temporary_.empty(); }
    const std::filesystem::path& path() const { return temporary_; }
    std::string ansiPath() const;
    const std::filesystem::path& target() const { return target_; }
    // Gives the file ordinary permissions and renames it over the target.
    bool commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

// Renames two finished outputs over their targets as a pair: the first target's
// old file is kept until the second is in place and is put back when the second
// rename fails, so two files that belong together never end up half old, half new.
bool commitTogether(TemporaryOutput& first, TemporaryOutput& second);

}  // namespace cvn::wave
