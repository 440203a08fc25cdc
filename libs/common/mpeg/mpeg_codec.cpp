/*
 * Plugs MPEG audio decoding into the generic decoder through a table of functions that share one
 * MpegCodec per instance. Starting a stream clears its facts, and probing then finds the audio
 * start, duration and bitrate from an ID3 tag, the first header and a Xing or VBRI tag. Each
 * decode call finds a frame, decodes it and updates the status, estimating the duration unless the
 * probe has frozen it. The start must come before the probe, because it would wipe what the probe
 * found. Seeks reset the decoding state and the counters behind the estimate.
 */
#include "mpeg/mpeg_codec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "mpeg/decoder_internal.h"
#include "mpeg/frame_decoder.h"
#include "mpeg/frame_sync.h"

namespace mpeg {
namespace {

// Largest frame body: layer II at 384 kbit/s and 32 kHz with padding is 1729 bytes.
constexpr int kFrameBuffer = 2048;

// State of one codec instance, made by codecCreate and freed by codecDestroy. The decoder pointer
// refers back to the owner and is not freed here.
struct MpegCodec {
    MpegDecoder* decoder = nullptr;
    FrameDecoder frames;
    alignas(16) uint8_t frame[kFrameBuffer + 16] = {};
    FrameSync sync;
    // Stream facts.
    bool frozen = false;
    // The values last reported. Their starting values match no real header, so the first frame
    // registers as a change.
    int lastLevel = -1, lastLayer = -1, lastMode = -1, lastRate = 0, lastBitrate = 0;
    int64_t average = 0;  // kbit/s x 1024
    bool hasToc = false;
    uint8_t toc[100] = {};
    // Bytes of input from audioStart on. audioStart is the absolute offset just past a leading ID3
    // tag, or 0 without one.
    uint64_t audioSize = 0;
    uint64_t audioStart = 0;
    // Counts sample frames, not MPEG frames: each decode adds the length of its block.
    uint64_t framesSinceSeek = 0;
    int blockRate = 0;
    uint64_t lastSeekOffset = 0;
    DecoderSettings settings;
};

uint32_t be32(const uint8_t* p) {
    return bigEndian32(p);
}

// Drops only the state carried between frames. Duration, bitrate and the other stream facts stay.
void resetDecoding(MpegCodec* c) {
    c->frames.reset();
    c->sync.reset();
}

// The decoder's input as the frame search reads it.
struct InputReader {
    MpegDecoder* decoder;
    int read(void* buffer, int bytes) { return DecoderServices_Read(decoder, buffer, bytes); }
    uint64_t position() const { return MpegDecoder_InputPosition(decoder); }
};

int findFrame(MpegCodec* c, FrameHeader& h) {
    InputReader reader{c->decoder};
    return c->sync.next(reader, h, c->frame);
}

void setStreamInt(MpegCodec* c, const char* name, int value) {
    DecoderServices_StreamProperties(c->decoder)->setInt(name, value);
}

// Adds bits to changes without clearing them: 1 for level, layer or mode, 2 for channels, rate,
// bitrate or duration, 4 for the media type.
void frameStatus(MpegCodec* c, const FrameHeader& h, StreamStatus* s) {
    if (s->mediaType != "audio/mpeg") {
        s->mediaType = "audio/mpeg";
        s->changes |= 4;
    }
    if (c->frozen) return;
    const int level = h.level();
    if (level != c->lastLevel || h.layer != c->lastLayer || h.mode != c->lastMode) {
        s->changes |= 1;
        setStreamInt(c, "mpeg/level", level);
        setStreamInt(c, "mpeg/layer", h.layer);
        setStreamInt(c, "mpeg/mode", h.mode);
        // Mode 3 is mono. A switch between stereo and joint stereo sets just bit 1, while a switch
        // to or from mono also changes the channel count and sets bit 2.
        if ((h.mode == 3) != (c->lastMode == 3)) s->changes |= 2;
        s->channels = h.mode == 3 ? 1 : 2;
        c->lastLevel = level;
        c->lastLayer = h.layer;
        c->lastMode = h.mode;
    }
    if (h.rate != c->lastRate) {
        s->changes |= 2;
        s->rate = h.rate;
        c->lastRate = h.rate;
    }
    if (h.bitrate != c->lastBitrate) {
        s->changes |= 2;
        s->bitrate = h.bitrate;
        c->lastBitrate = h.bitrate;
    }
    if (s->bitrate == 0) {
        s->bitrate = h.bitrate;
        c->average = int64_t{h.bitrate} * 1024;
    } else {
        if (c->average == 0) c->average = int64_t{s->bitrate} * 1024;
        // A running average in which the new frame weighs 1/32. After a steady 128, a frame at 320
        // first sets the status to 320 above, then the average becomes 137216 / 1024 = 134, and as
        // that differs from 320 by more than 1/32 the status is set to 134.
        c->average = (31 * c->average + 1024 * int64_t{h.bitrate}) / 32;
        const int rounded = static_cast<int>((c->average + 512) / 1024);
        if (std::abs(rounded - s->bitrate) > s->bitrate / 32) {
            s->bitrate = rounded;
            s->changes |= 2;
        }
    }
    // The total is the time decoded since the last seek, plus an estimate for the audio before the
    // seek point, plus one for the bytes still to read.
    if ((s->changes & 2) && s->bitrate && c->audioSize && c->blockRate) {
        const uint64_t consumed = MpegDecoder_InputPosition(c->decoder);
        const double decodedMs = static_cast<double>(c->framesSinceSeek) * 1000.0 / c->blockRate;
        double before = 0;
        if (c->lastSeekOffset > c->audioStart) {
            // Bytes per ms seen since the seek, else the bitrate's.
            const double rate = (consumed > c->lastSeekOffset && decodedMs > 0)
                                    ? static_cast<double>(consumed - c->lastSeekOffset) / decodedMs
                                    : s->bitrate / 8.0;
            before = static_cast<double>(c->lastSeekOffset - c->audioStart) / rate;
        }
        const uint64_t end = c->audioStart + c->audioSize;
        // One kbit/s is one bit per ms, so bytes x 8 / bitrate is a time in ms: 3,200,000 bytes at
        // 128 kbit/s leave 200,000 ms.
        const double left = consumed < end ? static_cast<double>(end - consumed) * 8.0 / s->bitrate : 0.0;
        const double total = decodedMs + before + left;
        // Capped because converting a double beyond the uint32_t range is undefined.
        s->durationMs = total > 4.0e9 ? 4000000000u : static_cast<uint32_t>(total);
    }
}

int codecProbe(const char*, const char*) {
    return 0;
}

int codecInfo(ModuleInfo* info, uint32_t request) {
    if (request & kInfoModule) {
        std::strcpy(info->name, "MPEG Audio Codec");
        std::strcpy(info->description, "Version 1.2");
    }
    if (request & kInfoDeviceCount) info->index = 1;
    if (request & kInfoDevice) {
        if (info->index != 0) return kErrArgument;
        std::strcpy(info->name, "MP1, MP2, MP3");
        std::strcpy(info->description, "MPEG 1 or 2 audio");
        info->flags = 0;
    }
    // Room for the longest frame in two channels of two-byte samples.
    if (request & kInfoMaxBlock) info->maxBlockBytes = kMaxFrameSamples * 2 * 2;
    if (request & kInfoCapabilities) info->flags = 3;
    return 0;
}

int codecCreate(void** instance, const char*, const char*, int, MpegDecoder* decoder) {
    auto* c = new (std::nothrow) MpegCodec;
    if (!c) return kErrMemory;
    c->decoder = decoder;
    *instance = c;
    return 0;
}

void codecDestroy(void* instance) {
    delete static_cast<MpegCodec*>(instance);
}

int codecDecode(void* instance, DecodedBlock* block, StreamStatus* status) {
    auto* c = static_cast<MpegCodec*>(instance);
    FrameHeader h;
    const int r = findFrame(c, h);
    if (r) return r;
    int channels = 0, rate = 0;
    // The header is passed apart from the body, so its four bytes come off the length.
    const int n = c->frames.decode(h, c->frame, h.frameBytes - 4, block->samples, channels, rate);
    // A bad frame returns before the counters and the status are touched.
    if (n < 0) return kErrBadFrame;
    block->frames = n;
    block->channels = channels;
    block->rate = rate;
    c->framesSinceSeek += static_cast<uint64_t>(n);
    // Set before frameStatus, which divides by it to turn sample frames into ms.
    c->blockRate = rate;
    frameStatus(c, h, status);
    return 0;
}

// Reads the start of the input and fills the status without decoding. Once anything has been read,
// each way out has moved the input back to audioStart, so decoding starts at the first frame.
int codecProbeStream(void* instance, StreamStatus* s) {
    auto* c = static_cast<MpegCodec*>(instance);
    MpegDecoder* d = c->decoder;
    const uint64_t size = MpegDecoder_InputSize(d);
    c->audioSize = size;
    c->hasToc = false;
    // Fits the largest Xing layout read here: 4 header bytes, 32 of side info, 8 for tag name and
    // flags, 4 for the frame count, 4 for the byte count and 100 for the table make 152.
    uint8_t buf[152];
    if (DecoderServices_Read(d, buf, sizeof buf)) {
        MpegDecoder_SeekOffset(d, c->audioStart);
        return -1;
    }
    if (std::memcmp(buf, "ID3", 3) == 0) {
        // ID3 sizes hold 7 bits per byte and leave out the 10-byte tag header: 00 00 02 01 is 2 x
        // 128 + 1 = 257, so the audio starts at 267.
        uint64_t tag = ((uint64_t{buf[6]} & 0x7F) << 21) | ((uint64_t{buf[7]} & 0x7F) << 14) |
                       ((uint64_t{buf[8]} & 0x7F) << 7) | (uint64_t{buf[9]} & 0x7F);
        tag += 10;
        if (buf[5] & 0x10) tag += 10;  // a footer follows the tag
        // A tag that claims more than the input holds leaves no audio, and the start is placed at
        // the end of the input.
        if (size < tag) {
            c->audioStart = size;
            c->audioSize = 0;
        } else {
            c->audioStart = tag;
            c->audioSize = size - tag;
        }
        MpegDecoder_SeekOffset(d, c->audioStart);
        if (DecoderServices_Read(d, buf, sizeof buf)) {
            MpegDecoder_SeekOffset(d, c->audioStart);
            return -1;
        }
    }
    MpegDecoder_SeekOffset(d, c->audioStart);
    FrameHeader h;
    // A frame sync is 11 set bits, hence 0xFF followed by at least 0xE0. It must stand exactly at
    // the audio start, as the probe does not search ahead.
    if (!(buf[0] == 0xFF && buf[1] >= 0xE0) || !parseHeader(be32(buf), h)) return -1;
    if (h.bitrate)
        s->durationMs = static_cast<uint32_t>(std::min<uint64_t>(c->audioSize * 8 / h.bitrate, 4000000000u));
    s->bitrate = h.bitrate;
    const int offset = 4 + h.sideInfoBytes();
    // Replaces the constant-bitrate guess with figures from the frame count: 10000 frames of 1152
    // samples at 44100 Hz last 261224 ms, and 4,179,584 bytes over that time average 128 kbit/s.
    auto freeze = [&](uint32_t frameCount) {
        const uint64_t ms = uint64_t{frameCount} * static_cast<uint64_t>(h.samplesPerFrame()) * 1000 /
                            static_cast<uint64_t>(h.rate);
        s->durationMs = static_cast<uint32_t>(std::min<uint64_t>(ms, 4000000000u));
        s->bitrate = ms ? static_cast<int>(c->audioSize * 8 / ms) : 0;
        c->frozen = true;
    };
    const uint8_t* tag = buf + offset;
    if (std::memcmp(tag, "Xing", 4) == 0 || std::memcmp(tag, "Info", 4) == 0 ||
        std::memcmp(tag, "Lame", 4) == 0) {
        const uint32_t flags = be32(tag + 4);
        int p = offset + 8;
        // The flag bits tell which fields follow, in this order: frame count, byte count, seek
        // table. A field that is present but not used must still be stepped over, or the table
        // would be read from the wrong place.
        if (flags & 1) {
            freeze(be32(buf + p));
            p += 4;
        }
        if (flags & 2) p += 4;
        if ((flags & 4) && p + 100 <= static_cast<int>(sizeof buf)) {
            std::memcpy(c->toc, buf + p, 100);
            c->hasToc = true;
        }
    } else if (std::memcmp(buf + 36, "VBRI", 4) == 0) {
        // The VBRI tag stands 32 bytes after the header whatever the side info size, with its
        // frame count 14 bytes into the tag.
        freeze(be32(buf + 36 + 14));
    }
    if (s->mediaType != "audio/mpeg") {
        s->mediaType = "audio/mpeg";
        s->changes |= 4;
    }
    s->rate = h.rate;
    PropertyTable* props = DecoderServices_StreamProperties(d);
    props->setInt("mpeg/level", h.level());
    props->setInt("mpeg/layer", h.layer);
    props->setInt("mpeg/mode", h.mode);
    s->channels = h.mode == 3 ? 1 : 2;
    s->changes |= 3;
    return 0;
}

// Linear over the audio bytes, without the seek table. Offsets inside a leading tag give 0.
float codecOffsetToFraction(void* instance, uint64_t offset) {
    auto* c = static_cast<MpegCodec*>(instance);
    if (c->audioSize == 0 || offset < c->audioStart) return 0;
    return static_cast<float>(static_cast<double>(offset - c->audioStart) /
                              static_cast<double>(c->audioSize));
}

// Returns a fraction of the whole input, not a byte offset. The seek table first turns a share of
// the time into a share of the audio bytes, then a leading tag is added in: with 1000 tag bytes
// and 9000 of audio, 0.4766 becomes 0.5289.
float codecFractionToOffset(void* instance, float fraction) {
    auto* c = static_cast<MpegCodec*>(instance);
    double f = fraction;
    if (c->hasToc) {
        int i = static_cast<int>(f * 100);
        i = std::clamp(i, 0, 100);
        double upper;
        // The last entry has no successor, so 256, the full size, takes its place. A fraction of
        // 1.0 then interpolates to exactly 1.
        if (i >= 99) {
            i = 99;
            upper = 256;
        } else {
            upper = c->toc[i + 1];
        }
        // Interpolates between neighbouring entries: 0.505 with entries 120 and 124 at 50 and 51
        // gives (120 + 0.5 x 4) / 256 = 0.4766.
        f = (c->toc[i] + (f * 100 - i) * (upper - c->toc[i])) / 256.0;
    }
    if (c->audioStart && c->audioSize)
        f = (f * static_cast<double>(c->audioSize) + static_cast<double>(c->audioStart)) /
            static_cast<double>(c->audioStart + c->audioSize);
    return static_cast<float>(std::clamp(f, 0.0, 1.0));
}

int codecStreamStart(void* instance, const char*, const char*) {
    auto* c = static_cast<MpegCodec*>(instance);
    c->frozen = false;
    c->lastLevel = c->lastLayer = c->lastMode = -1;
    c->lastRate = c->lastBitrate = 0;
    c->average = 0;
    c->audioStart = 0;
    // Covers the whole input until the probe takes a leading tag off.
    c->audioSize = MpegDecoder_InputSize(c->decoder);
    c->hasToc = false;
    c->framesSinceSeek = 0;
    c->lastSeekOffset = 0;
    resetDecoding(c);
    return 0;
}

int codecSeekNotice(void* instance, uint64_t offset) {
    auto* c = static_cast<MpegCodec*>(instance);
    resetDecoding(c);
    // The counter and the offset must change together, because frameStatus divides the bytes read
    // since the offset by the time decoded since the seek.
    c->framesSinceSeek = 0;
    c->lastSeekOffset = offset;
    return 0;
}

int codecReset(void* instance) {
    resetDecoding(static_cast<MpegCodec*>(instance));
    return 0;
}

// The flag bits select what is applied: 1 channels, 2 quality, 4 equalizer. The stored copy takes
// the clamped values, so codecGetSettings returns what is in effect: a quality of 7 reads back as
// 2.
int codecSetSettings(void* instance, const DecoderSettings* settings, int flags) {
    auto* c = static_cast<MpegCodec*>(instance);
    if (!settings) return kErrArgument;
    if (flags & 1) c->frames.channelChoice = std::clamp(settings->channels, 0, 3);
    if (flags & 2) c->frames.quality = std::clamp(settings->quality, 0, 2);
    if (flags & 4) c->frames.setEqualizer(settings->hasEqualizer ? settings->equalizer : nullptr);
    if (flags & 1) c->settings.channels = c->frames.channelChoice;
    if (flags & 2) c->settings.quality = c->frames.quality;
    if (flags & 4) {
        c->settings.hasEqualizer = settings->hasEqualizer;
        std::memcpy(c->settings.equalizer, settings->equalizer, 64);
    }
    return 0;
}

int codecGetSettings(void* instance, DecoderSettings* settings) {
    if (!settings) return kErrArgument;
    *settings = static_cast<MpegCodec*>(instance)->settings;
    return 0;
}

}  // namespace

bool setSamplePicker(MpegDecoder* decoder, SamplePicker* picker) {
    // Comparing the create function proves that the instance is an MpegCodec before the cast. The
    // picker is kept as a plain pointer, so the caller must pass nullptr before destroying it, as
    // makeMp3Digest does.
    if (!decoder || !decoder->codec || decoder->codecTable->create != codecCreate) return false;
    static_cast<MpegCodec*>(decoder->codec)->frames.picker = picker;
    return true;
}

const CodecModuleTable& mpegCodecModule() {
    // The entries are matched by position, so their order must follow CodecModuleTable, with
    // nullptr in the slots this codec leaves empty. The static table is built once and the
    // returned reference stays valid between calls.
    static const CodecModuleTable table{kModuleVersion,
                                        codecProbe,
                                        codecInfo,
                                        codecCreate,
                                        codecDestroy,
                                        codecDecode,
                                        codecProbeStream,
                                        codecOffsetToFraction,
                                        codecFractionToOffset,
                                        codecStreamStart,
                                        nullptr,
                                        codecSeekNotice,
                                        codecReset,
                                        codecSetSettings,
                                        codecGetSettings,
                                        nullptr};
    return table;
}

}  // namespace mpeg
