/*
 * Reads and writes PCM WAV files over one C stream: set path and format, call Create or
 * OpenToRead, transfer, then Close. Opening walks the chunks once, normalises the format and
 * clamps the data to the real file length, and later reads stay inside that span. Writing starts
 * with a provisional 44-byte header, tracks the furthest byte written, and rewrites the header
 * with the final sizes in Close. pos_ mirrors the stream position in both modes, so moving the
 * stream between transfers has to go through seekFile.
 */
#include "wave/wave_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/paths.h"

namespace cvn::wave {
namespace {

constexpr std::uint32_t kRiff = fourCc("RIFF");
constexpr std::uint32_t kWave = fourCc("WAVE");
constexpr std::uint32_t kFmt = fourCc("fmt ");
constexpr std::uint32_t kData = fourCc("data");
constexpr std::uint32_t kHeaderBytes = 44;  // RIFF header + 16-byte fmt chunk + data header

// The sub-format GUID of PCM in a WAVE_FORMAT_EXTENSIBLE block, after its first two bytes.
constexpr unsigned char kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                            0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool readExact(std::FILE* f, void* buffer, std::size_t n) { return std::fread(buffer, 1, n, f) == n; }

// Leaves the stream at its end, so the caller has to seek before reading.
std::int64_t fileLength(std::FILE* f) {
    if (fseeko(f, 0, SEEK_END) != 0) return -1;
    return ftello(f);
}

// Accepts a "fmt " chunk body: PCM (or extensible PCM), one or two channels,
// whole-byte sample widths. The block is normalised to a plain PCM block so
// that copying it into a new file writes a well-formed header.
bool parseFormat(std::FILE* f, std::uint32_t size, WaveFormat& out) {
    if (size < 16) return false;
    unsigned char block[40] = {};
    // Bytes beyond 40 are not read. The chunk walk goes on from the stated size, not from where
    // this read stops.
    const std::size_t want = std::min<std::uint32_t>(size, sizeof block);
    if (!readExact(f, block, want)) return false;
    WaveFormat fmt = decodeFormat(block);
    if (fmt.formatTag == kFormatExtensible) {
        // An extensible block is 16 basic bytes, a 2-byte extension size and 22 extension bytes:
        // 40 in all.
        if (want < 40 || readLe16(block + 16) < 22) return false;
        // The sub-format GUID starts at byte 24; its first two bytes carry the actual format tag
        // and the other 14 are fixed.
        if (readLe16(block + 24) != kFormatPcm || std::memcmp(block + 26, kPcmGuidTail, 14) != 0) return false;
    } else if (fmt.formatTag != kFormatPcm) {
        return false;
    }
    if (fmt.channels != 1 && fmt.channels != 2) return false;
    if (fmt.bitsPerSample != 8 && fmt.bitsPerSample != 16 && fmt.bitsPerSample != 24 && fmt.bitsPerSample != 32)
        return false;
    if (fmt.samplesPerSec == 0 || fmt.samplesPerSec > 1000000) return false;
    // Only the three checked values are passed on, so a wrong byte rate or block size in the file
    // is not taken over.
    out = pcmFormat(static_cast<int>(fmt.samplesPerSec), fmt.bitsPerSample, fmt.channels);
    return true;
}

}  // namespace

void CWaveFile::SetFormat(int rate, int bits, int channels, std::string_view ansiPath) {
    path_ = std::string(ansiPath);
    format_ = pcmFormat(rate, bits, channels);
}

void CWaveFile::SetFormatBlock(const WaveFormat& format, std::string_view ansiPath) {
    path_ = std::string(ansiPath);
    format_ = format;
}

// Path and format are kept, because Create and OpenToRead call this after they have been set. The
// stream must already be closed.
void CWaveFile::resetState() {
    data_ = {};
    riff_ = {};
    dataSize_ = 0;
    dataOffset_ = 0;
    writing_ = false;
    writeFailed_ = false;
    pos_ = 0;
    highWater_ = 0;
}

bool CWaveFile::writeHeader() {
    unsigned char h[kHeaderBytes];
    const std::int64_t dataBytes = std::max<std::int64_t>(0, highWater_ - kHeaderBytes);
    const std::uint32_t pad = static_cast<std::uint32_t>(dataBytes & 1);
    std::memcpy(h, "RIFF", 4);
    // The RIFF size counts "WAVE" (4), the fmt chunk (24), the data header (8), the samples and
    // the pad, but not its own first 8 bytes. With 11025 data bytes it is 11062.
    writeLe32(h + 4, static_cast<std::uint32_t>(4 + 24 + 8 + dataBytes + pad));
    std::memcpy(h + 8, "WAVEfmt ", 8);
    writeLe32(h + 16, 16);
    encodeFormat(format_, h + 20);
    std::memcpy(h + 36, "data", 4);
    writeLe32(h + 40, static_cast<std::uint32_t>(dataBytes));
    // Leaves the stream at byte 44, where the first sample goes when Create calls this.
    return fseeko(file_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, file_) == sizeof h;
}

int CWaveFile::Create() {
    // Must come before resetState: closing a file still being written needs highWater_ and
    // writing_ to finish its header.
    Close();
    resetState();
    // Checked before the file is opened, as "w+b" would empty an existing one.
    if (format_.channels == 0 || format_.bitsPerSample == 0 || format_.samplesPerSec == 0) return 0;
    file_ = platform::paths::openFile(path_, "w+b");
    if (!file_) return 0;
    writing_ = true;
    highWater_ = kHeaderBytes;
    if (!writeHeader()) {
        std::fclose(file_);
        file_ = nullptr;
        writing_ = false;
        return 0;
    }
    riff_ = {kRiff, 0, kWave, 8, 0};
    data_ = {kData, 0, 0, kHeaderBytes, 0};
    dataOffset_ = kHeaderBytes;
    pos_ = kHeaderBytes;
    return 1;
}

int CWaveFile::OpenToRead() {
    Close();
    resetState();
    std::FILE* f = platform::paths::openFile(path_, "rb");
    if (!f) return -1;
    // The stream stays in the local f until the data chunk is found, so each failure closes it
    // here and file_ remains null.
    auto fail = [&] {
        std::fclose(f);
        resetState();
        return -1;
    };
    const std::int64_t length = fileLength(f);
    unsigned char head[12];
    if (length < 12 || fseeko(f, 0, SEEK_SET) != 0 || !readExact(f, head, 12)) return fail();
    if (readLe32(head) != kRiff || readLe32(head + 8) != kWave) return fail();
    riff_ = {kRiff, readLe32(head + 4), kWave, 8, 0};

    // Walk the chunks by id. Sizes in damaged or streamed files may run past
    // the end of the file, so every bound is the real file length.
    bool haveFormat = false;
    std::int64_t at = 12;
    while (at + 8 <= length) {
        unsigned char ck[8];
        if (fseeko(f, at, SEEK_SET) != 0 || !readExact(f, ck, 8)) return fail();
        const std::uint32_t id = readLe32(ck);
        const std::uint32_t size = readLe32(ck + 4);
        const std::int64_t body = at + 8;
        // The first fmt chunk counts. A data chunk ahead of it is stepped over like an unknown
        // one, so the file is refused unless another data chunk follows.
        if (id == kFmt && !haveFormat) {
            if (!parseFormat(f, size, format_)) return fail();
            haveFormat = true;
        } else if (id == kData && haveFormat) {
            const std::int64_t available = length - body;
            // A chunk that claims 16 bytes with 10 left in the file gives 10.
            const std::int64_t usable = std::min<std::int64_t>(size, available);
            if (body > std::numeric_limits<std::uint32_t>::max()) return fail();
            dataOffset_ = static_cast<std::uint32_t>(body);
            dataSize_ = static_cast<std::uint32_t>(std::max<std::int64_t>(0, usable));
            data_ = {kData, dataSize_, 0, dataOffset_, 0};
            if (fseeko(f, body, SEEK_SET) != 0) return fail();
            file_ = f;
            pos_ = body;
            return 1;
        }
        // The stated size plus its pad byte leads to the next chunk: 17 is skipped as 18. The sum
        // is 64-bit and grows by at least 8 each time, so a huge size ends the loop instead of
        // wrapping back.
        at = body + size + (size & 1);
    }
    return fail();
}

std::uint32_t CWaveFile::dataSize() const {
    // dataSize_ stays 0 while writing, so the size comes from the furthest byte written.
    if (writing_) return static_cast<std::uint32_t>(std::max<std::int64_t>(0, highWater_ - dataOffset_));
    return dataSize_;
}

int CWaveFile::Read(void* buffer, std::uint32_t n) {
    if (!file_ || writing_ || !buffer) return 0;
    const std::int64_t end = static_cast<std::int64_t>(dataOffset_) + dataSize_;
    // Header bytes are never handed out as samples: a position before the data starts at the data.
    if (pos_ < dataOffset_ && seekFile(dataOffset_, SEEK_SET) < 0) return 0;
    if (pos_ >= end) return 0;
    // Cutting the request at the end of the data keeps a pad byte or later chunks from being read
    // as samples.
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(n, end - pos_));
    const std::size_t got = std::fread(buffer, 1, want, file_);
    pos_ += static_cast<std::int64_t>(got);
    return static_cast<int>(got);
}

int CWaveFile::Write(const void* buffer, std::uint32_t n) {
    if (!file_ || !writing_ || !buffer || n == 0) return 0;
    // The RIFF sizes are 32-bit: refuse what would not fit.
    const std::int64_t room = std::numeric_limits<std::uint32_t>::max() - 64 - pos_;
    // The 64 bytes held back leave space for the header and pad. A position beyond the limit makes
    // room negative, which becomes a write of 0 bytes.
    const std::size_t want = static_cast<std::size_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(n, room)));
    const std::size_t put = std::fwrite(buffer, 1, want, file_);
    // The flag stays set, so Close reports -1 even if later writes succeed.
    if (put != n) writeFailed_ = true;
    pos_ += static_cast<std::int64_t>(put);
    // Overwriting earlier bytes after a seek back leaves the data size unchanged.
    highWater_ = std::max(highWater_, pos_);
    return static_cast<int>(put);
}

std::int64_t CWaveFile::seekFile(std::int64_t offset, int whence) {
    if (!file_) return -1;
    if (fseeko(file_, offset, whence) != 0) return -1;
    // The position is asked from the stream because offset may be relative to the current position
    // or the end.
    pos_ = ftello(file_);
    return pos_;
}

bool CWaveFile::seekData(std::uint64_t byteInData) {
    if (!file_) return false;
    const std::uint64_t limit = writing_ ? static_cast<std::uint64_t>(highWater_ - dataOffset_) : dataSize_;
    // Clamping before the addition keeps a huge offset from overflowing. Past the end it moves to
    // the end and still succeeds: byte 1000 of 10 lands on 10.
    return seekFile(static_cast<std::int64_t>(dataOffset_ + std::min(byteInData, limit)), SEEK_SET) >= 0;
}

int CWaveFile::Close() {
    if (!file_) return 0;
    int result = 0;
    if (writing_) {
        const std::int64_t dataBytes = highWater_ - kHeaderBytes;
        // In the steps below ok stands last in each &&, so they are still carried out after an
        // earlier failure and the header gets its final sizes where possible.
        bool ok = !writeFailed_;
        // RIFF chunks are word-aligned: an odd data chunk gets a pad byte.
        if (dataBytes & 1) ok = fseeko(file_, highWater_, SEEK_SET) == 0 && std::fputc(0, file_) != EOF && ok;
        ok = writeHeader() && ok;
        ok = std::fflush(file_) == 0 && ok;
        data_.size = static_cast<std::uint32_t>(dataBytes);
        riff_.size = static_cast<std::uint32_t>(4 + 24 + 8 + dataBytes + (dataBytes & 1));
        result = ok ? 0 : -1;
    }
    // fclose can still fail while flushing, so its result counts too.
    if (std::fclose(file_) != 0) result = -1;
    file_ = nullptr;
    writing_ = false;
    return result;
}

void CWaveFile::GetFormatFields(int& bits, int& rate, int& channels) const {
    bits = format_.bitsPerSample;
    rate = static_cast<int>(format_.samplesPerSec);
    channels = format_.channels;
}

int ReadWaveFilePara(std::string_view ansiPath, int para[5]) {
    CWaveFile wave;
    wave.SetFormatBlock(WaveFormat{}, ansiPath);
    // On failure para is left untouched.
    if (wave.OpenToRead() != 1) return -1;
    const WaveFormat& f = wave.format();
    const std::uint32_t size = wave.dataSize();
    para[0] = f.channels;
    para[1] = f.bitsPerSample;
    para[2] = static_cast<int>(f.samplesPerSec);
    // A size above the int range is reported as the largest int, while the length below is worked
    // out from the full size.
    para[3] = static_cast<int>(std::min<std::uint32_t>(size, std::numeric_limits<int>::max()));
    para[4] = static_cast<int>(byteLenToTimeLen(f, size));
    wave.Close();
    return 1;
}

}  // namespace cvn::wave
