#include "digest_job.h"

#include <filesystem>
#include <system_error>

#include "hxcomm_imports.h"
#include "platform/paths.h"
#include "wave/digest_file.h"
#include "wave/digest_scale.h"

namespace cvn::recording {

DigestJob& digestJob() {
    static DigestJob job;
    return job;
}

void DigestJob::join() {
    if (worker_.joinable()) worker_.join();
}

bool DigestJob::start(std::string source, std::string workWav, std::string digest) {
    join();
    digestPath = digest;
    cancel_ = 0;
    percentage_ = 0;
    try {
        worker_ =
            std::thread(&DigestJob::run, this, std::move(source), std::move(workWav), std::move(digest));
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void DigestJob::run(std::string source, std::string workWav, std::string digest) {
    int published = 0;
    auto progress = [&](std::uint64_t, std::uint64_t bytesRead, std::uint64_t dataSize) {
        if (dataSize > 0) {
            const int percent =
                static_cast<int>(static_cast<double>(bytesRead) * 100.0 / static_cast<double>(dataSize));
            if (percent > published) {
                published = percent;
                percentage_ = percent;
            }
        }
        return cancel_ == 0;
    };
    const auto result = wave::makeWaveDigest(workWav, digest, wave::kDigestStepMs, progress);
    if (result.status == wave::DigestRunResult::BadSource ||
        result.status == wave::DigestRunResult::CannotCreate) {
        // Ending without a terminal value would leave a polling caller waiting forever.
        percentage_ = kFailed;
        return;
    }
    // A digest that could not be written whole (a full disk) is no digest: the caller must
    // not take the job for done.
    const bool failed = result.status == wave::DigestRunResult::WriteFailed;
    // The work WAV is a temporary conversion of the source when their paths differ.
    if (!platform::paths::samePathText(workWav, source)) {
        std::error_code ec;
        std::filesystem::remove(platform::paths::fromAnsi(workWav), ec);
    }
    std::error_code ec;
    if (!failed && std::filesystem::exists(platform::paths::fromAnsi(digest), ec))
        vcSetSameFileTime(source.c_str(), digest.c_str());
    percentage_ = failed ? kFailed : kEnded;
}

}  // namespace cvn::recording
