// LAME behind the encoder's stream interface. Streams live in a process-wide
// table; every stream belongs to the thread that uses it.
#include "platform/mp3enc.h"

#include <lame/lame.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/paths.h"

namespace platform::mp3enc {
namespace {

// Field offsets of the configuration block, in the order of EncoderConfig.
constexpr std::size_t kFieldCount = 23;
constexpr std::size_t fieldOffset(std::size_t index) {
    return index * 4;
}
static_assert(fieldOffset(3) == 12 && fieldOffset(5) == 20 && fieldOffset(16) == 64 && fieldOffset(21) == 84);
static_assert(fieldOffset(kFieldCount) == kQualityOffset);

using Field = std::uint32_t EncoderConfig::*;
constexpr Field kFields[kFieldCount] = {&EncoderConfig::kind,
                                        &EncoderConfig::version,
                                        &EncoderConfig::size,
                                        &EncoderConfig::sampleRate,
                                        &EncoderConfig::outputSampleRate,
                                        &EncoderConfig::mode,
                                        &EncoderConfig::bitrate,
                                        &EncoderConfig::maxBitrate,
                                        &EncoderConfig::preset,
                                        &EncoderConfig::mpegVersion,
                                        &EncoderConfig::psyModel,
                                        &EncoderConfig::emphasis,
                                        &EncoderConfig::privateFlag,
                                        &EncoderConfig::crc,
                                        &EncoderConfig::copyright,
                                        &EncoderConfig::original,
                                        &EncoderConfig::writeVbrHeader,
                                        &EncoderConfig::vbr,
                                        &EncoderConfig::vbrQuality,
                                        &EncoderConfig::averageBitrate,
                                        &EncoderConfig::vbrMethod,
                                        &EncoderConfig::noReservoir,
                                        &EncoderConfig::strictIso};

void putLe32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t getLe32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

struct Stream {
    lame_global_flags* lame = nullptr;
    int channels = 1;
    unsigned long samplesPerChunk = 0;
    unsigned long bufferSize = 0;
};

struct Table {
    std::mutex lock;
    unsigned long next = 1;
    std::map<unsigned long, Stream> streams;
};
Table& table() {
    static Table t;
    return t;
}

// The header frame of the last stream flushed on this thread.
thread_local std::vector<unsigned char> lastHeaderFrame;

Stream* find(unsigned long handle) {
    Table& t = table();
    std::lock_guard guard(t.lock);
    auto it = t.streams.find(handle);
    return it == t.streams.end() ? nullptr : &it->second;
}

}  // namespace

ConfigBlock packConfig(const EncoderConfig& config) {
    ConfigBlock block{};
    for (std::size_t i = 0; i < kFieldCount; ++i) putLe32(block.data() + fieldOffset(i), config.*kFields[i]);
    block[kQualityOffset] = static_cast<unsigned char>(config.quality);
    block[kQualityOffset + 1] = static_cast<unsigned char>(config.quality >> 8);
    return block;
}

std::optional<EncoderConfig> unpackConfig(const unsigned char* block) {
    if (!block) return std::nullopt;
    EncoderConfig c;
    for (std::size_t i = 0; i < kFieldCount; ++i) c.*kFields[i] = getLe32(block + fieldOffset(i));
    c.quality = static_cast<std::uint16_t>(block[kQualityOffset] | block[kQualityOffset + 1] << 8);
    if (c.kind != kConfigKind || c.version != kConfigVersion || c.size != kConfigSize) return std::nullopt;
    return c;
}

unsigned long KadMp3EncInitStream(const unsigned char* config, unsigned long* samplesPerChunk,
                                  unsigned long* bufferSize, unsigned long* stream) {
    if (!samplesPerChunk || !bufferSize || !stream) return kErrInvalidParameters;
    std::optional<EncoderConfig> c = unpackConfig(config);
    if (!c) return kErrInvalidFormat;
    if (c->sampleRate < 8000 || c->sampleRate > 48000 || c->mode > kModeMono || c->bitrate == 0)
        return kErrInvalidParameters;

    Stream s;
    s.channels = c->mode == kModeMono ? 1 : 2;
    s.lame = lame_init();
    if (!s.lame) return kErrInvalidFormat;
    lame_set_in_samplerate(s.lame, static_cast<int>(c->sampleRate));
    // Left to us, the output keeps the source's rate, so a decoded file lines up
    // sample for sample in time with the WAV it came from.
    lame_set_out_samplerate(s.lame,
                            static_cast<int>(c->outputSampleRate ? c->outputSampleRate : c->sampleRate));
    lame_set_num_channels(s.lame, s.channels);
    static const MPEG_mode kModes[] = {STEREO, JOINT_STEREO, DUAL_CHANNEL, MONO};
    lame_set_mode(s.lame, kModes[c->mode]);
    lame_set_brate(s.lame, static_cast<int>(c->bitrate));
    lame_set_VBR(s.lame, vbr_off);
    lame_set_quality(s.lame, c->preset == 2 ? 2 : 5);
    lame_set_emphasis(s.lame, static_cast<int>(c->emphasis));
    lame_set_extension(s.lame, c->privateFlag ? 1 : 0);
    lame_set_error_protection(s.lame, c->crc ? 1 : 0);
    lame_set_copyright(s.lame, c->copyright ? 1 : 0);
    lame_set_original(s.lame, c->original ? 1 : 0);
    lame_set_strict_ISO(s.lame, c->strictIso ? 1 : 0);
    lame_set_disable_reservoir(s.lame, c->noReservoir ? 1 : 0);
    // Players need the Info frame for the right duration: always reserve it.
    lame_set_bWriteVbrTag(s.lame, 1);
    lame_set_write_id3tag_automatic(s.lame, 0);
    if (lame_init_params(s.lame) < 0) {
        lame_close(s.lame);
        return kErrInvalidParameters;
    }
    s.samplesPerChunk = static_cast<unsigned long>(lame_get_framesize(s.lame) * s.channels);
    s.bufferSize = s.samplesPerChunk * 5 / 4 + 7200;

    Table& t = table();
    std::lock_guard guard(t.lock);
    unsigned long handle = t.next++;
    t.streams[handle] = s;
    *samplesPerChunk = s.samplesPerChunk;
    *bufferSize = s.bufferSize;
    *stream = handle;
    return kOk;
}

unsigned long KadMp3EncodeChunk(unsigned long stream, unsigned long sampleCount, const std::int16_t* samples,
                                unsigned char* mp3, unsigned long* produced) {
    Stream* s = find(stream);
    if (!s) return kErrInvalidHandle;
    if (!mp3 || !produced || (sampleCount && !samples)) return kErrInvalidParameters;
    if (sampleCount > s->samplesPerChunk) return kErrBufferTooSmall;
    int frames = static_cast<int>(sampleCount) / s->channels;
    int n = s->channels == 1
                ? lame_encode_buffer(s->lame, samples, samples, frames, mp3, static_cast<int>(s->bufferSize))
                : lame_encode_buffer_interleaved(s->lame, const_cast<short*>(samples), frames, mp3,
                                                 static_cast<int>(s->bufferSize));
    if (n < 0) return kErrBufferTooSmall;
    *produced = static_cast<unsigned long>(n);
    return kOk;
}

unsigned long KadMp3DeinitStream(unsigned long stream, unsigned char* mp3, unsigned long* produced) {
    Stream* s = find(stream);
    if (!s) return kErrInvalidHandle;
    if (!mp3 || !produced) return kErrInvalidParameters;
    int n = lame_encode_flush(s->lame, mp3, static_cast<int>(s->bufferSize));
    if (n < 0) return kErrBufferTooSmall;
    *produced = static_cast<unsigned long>(n);
    std::vector<unsigned char> frame(lame_get_lametag_frame(s->lame, nullptr, 0));
    frame.resize(lame_get_lametag_frame(s->lame, frame.data(), frame.size()));
    lastHeaderFrame = std::move(frame);
    return kOk;
}

unsigned long KadMp3CloseStream(unsigned long stream) {
    Table& t = table();
    std::lock_guard guard(t.lock);
    auto it = t.streams.find(stream);
    if (it == t.streams.end()) return kErrInvalidHandle;
    lame_close(it->second.lame);
    t.streams.erase(it);
    return kOk;
}

void KadMp3Version(VersionInfo* version) {
    if (!version) return;
    lame_version_t v{};
    get_lame_version_numerical(&v);
    *version = VersionInfo{1, 0, v.major, v.minor};
}

unsigned long KadMp3WriteVBRHeader(const char* mp3Path) {
    if (!mp3Path || lastHeaderFrame.empty()) return kErrInvalidParameters;
    std::FILE* f = paths::openFile(mp3Path, "r+b");
    if (!f) return kErrFile;
    // Only a file that starts with the reserved frame (a frame sync, as large as
    // the header) is written over; anything else is left alone.
    std::vector<unsigned char> head(lastHeaderFrame.size());
    bool ok = std::fread(head.data(), 1, head.size(), f) == head.size() && head[0] == 0xFF &&
              (head[1] & 0xE0) == 0xE0;
    ok = ok && std::fseek(f, 0, SEEK_SET) == 0 &&
         std::fwrite(lastHeaderFrame.data(), 1, lastHeaderFrame.size(), f) == lastHeaderFrame.size();
    ok = (std::fclose(f) == 0) && ok;
    lastHeaderFrame.clear();
    return ok ? kOk : kErrFile;
}

}  // namespace platform::mp3enc
