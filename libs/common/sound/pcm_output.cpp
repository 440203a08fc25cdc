/*
 * Converts PCM between formats and stores the result as a WAV. writeWav passes its samples through
 * convertPcm, writes them to a temporary file, and moves that file to the final name only when
 * writing and closing have both succeeded. An empty result from convertPcm signals failure, unless
 * there were no frames to convert.
 */
#include "sound/pcm_output.h"

#include <cstring>
#include <filesystem>

#include "platform/files.h"
#include "platform/paths.h"
#include "wave/pcm_convert.h"

namespace cvn::sound {

std::vector<unsigned char> convertPcm(const PcmFormat& source, const PcmFormat& target, const void* samples,
                                      std::size_t frames) {
    auto usable = [](const PcmFormat& f) {
        return (f.bits == 8 || f.bits == 16) && (f.channels == 1 || f.channels == 2) && f.rate >= 1000 &&
               f.rate <= 192000;
    };
    if (!usable(source) || !usable(target)) return {};
    if (source == target) {
        const auto* p = static_cast<const unsigned char*>(samples);
        return std::vector<unsigned char>(p, p + frames * source.frameBytes());
    }
    const wave::PcmSpec from{source.bits, source.channels, source.rate};
    const wave::PcmSpec to{target.bits, target.channels, target.rate};
    long long size = wave::convertedBytes(from, to, static_cast<int>(frames));
    if (size <= 0) return {};
    std::vector<unsigned char> out(static_cast<std::size_t>(size));
    int n = wave::convertWaveBuf(from, to, samples, out.data(), static_cast<int>(frames));
    if (n < 0) return {};
    // The converter's byte count is cut to whole frames: with 4-byte frames, 4098 becomes 4096.
    out.resize(static_cast<std::size_t>(n) / target.frameBytes() * target.frameBytes());
    return out;
}

bool writeWav(std::string_view ansiPath, const PcmFormat& target, const PcmFormat& source,
              const void* samples, std::size_t frames) {
    std::vector<unsigned char> pcm = convertPcm(source, target, samples, frames);
    // Zero frames are allowed and give a WAV without samples.
    if (pcm.empty() && frames > 0) return false;
    std::filesystem::path finalPath = platform::paths::fromAnsi(ansiPath);
    std::filesystem::path temp = platform::files::temporaryBeside(finalPath);
    bool ok = false;
    {
        // The inner block ends the writer's life before the file is moved or removed.
        wave::CWaveFile wav;
        wav.SetFormat(target.rate, target.bits, target.channels, platform::paths::toAnsi(temp));
        if (wav.Create() == 1) {
            ok = pcm.empty() || wav.Write(pcm.data(), static_cast<std::uint32_t>(pcm.size())) ==
                                    static_cast<int>(pcm.size());
            // Close stands first so that it runs even when Write failed.
            ok = wav.Close() == 0 && ok;
        }
    }
    if (ok) ok = platform::files::replace(temp, finalPath);
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
    }
    return ok;
}

}  // namespace cvn::sound
