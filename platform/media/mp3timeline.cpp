// Where an MP3's timeline starts for mpv and for the suite's own decoder.
// mpv (through FFmpeg) treats an "Xing"/"Info"/"VBRI" frame at the start as a
// tag, not as sound, and with a LAME extension drops the encoder's delay plus
// the 529 samples every decoder adds. The suite's decoder outputs every frame
// from the first, the tag frame as silence, and trims nothing. The difference
// is a fixed number of samples per file.
#include <QFile>

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/media/mediaplayer.h"

namespace platform::media {

namespace {

constexpr int kDecoderDelaySamples = 529;

std::uint32_t be32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

struct FirstFrame {
    int rate = 0;
    int samples = 0;   // samples per channel in a frame
    int sideInfo = 0;  // layer III side information bytes
};

bool parseHeader(std::uint32_t h, FirstFrame& frame) {
    if ((h & 0xFFE00000u) != 0xFFE00000u) return false;
    const int version = (h >> 19) & 3;  // 0 MPEG 2.5, 2 MPEG 2, 3 MPEG 1
    const int layer = (h >> 17) & 3;    // 1 layer III
    const int bitrateIndex = (h >> 12) & 15;
    const int rateIndex = (h >> 10) & 3;
    const bool mono = ((h >> 6) & 3) == 3;
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    static constexpr int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    frame.rate = kRates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    frame.samples = mpeg1 ? 1152 : 576;
    frame.sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return true;
}

}  // namespace

int mp3TimelineOffsetMs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    std::array<unsigned char, 10> id3{};
    qint64 start = 0;
    if (file.read(reinterpret_cast<char*>(id3.data()), 10) == 10 && std::memcmp(id3.data(), "ID3", 3) == 0) {
        const qint64 size =
            (id3[6] & 0x7F) << 21 | (id3[7] & 0x7F) << 14 | (id3[8] & 0x7F) << 7 | (id3[9] & 0x7F);
        start = 10 + size + ((id3[5] & 0x10) ? 10 : 0);
    }
    if (!file.seek(start)) return 0;
    std::array<unsigned char, 512> buf{};
    if (file.read(reinterpret_cast<char*>(buf.data()), buf.size()) < 200) return 0;
    FirstFrame frame;
    if (!parseHeader(be32(buf.data()), frame)) return 0;

    int skipped = 0;
    const unsigned char* tag = buf.data() + 4 + frame.sideInfo;
    if (std::memcmp(tag, "Xing", 4) == 0 || std::memcmp(tag, "Info", 4) == 0) {
        const std::uint32_t flags = be32(tag + 4);
        int p = 8 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) +
                ((flags & 8) ? 4 : 0);
        // FFmpeg takes the frame as a tag only when it gives the frame count or the byte size.
        if (flags & 3) skipped += frame.samples;
        const unsigned char* lame = tag + p;
        if (lame + 24 <= buf.data() + buf.size() &&
            (std::memcmp(lame, "LAME", 4) == 0 || std::memcmp(lame, "Lavf", 4) == 0 ||
             std::memcmp(lame, "Lavc", 4) == 0)) {
            const unsigned char* delays = lame + 21;
            const int encoderDelay = delays[0] << 4 | delays[1] >> 4;
            skipped += encoderDelay + kDecoderDelaySamples;
        }
    } else if (std::memcmp(buf.data() + 36, "VBRI", 4) == 0) {
        skipped += frame.samples;
    }
    return static_cast<int>(std::lround(skipped * 1000.0 / frame.rate));
}

}  // namespace platform::media
