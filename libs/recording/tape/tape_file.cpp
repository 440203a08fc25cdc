/*
 * Creates, opens, writes and completes the PCM WAV file behind a tape. create and openForAppend
 * work on a local stream and hand it to the object only once the header is good, so a failure
 * leaves the tape closed. beginWritingAt must come before write, which otherwise writes nothing;
 * it sets where the data ends, and each write moves that end along. The sizes in the file's header
 * are brought up to date only by close with mode 2 or 3.
 */
#include "tape/tape_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/paths.h"

namespace cvn::recording::tape {
namespace {

using wave::fourCc;
using wave::readLe16;
using wave::readLe32;
using wave::writeLe32;

constexpr std::uint32_t kFormatChunkBytes = 18;  // the PCM block and a zero extension size
// RIFF header (12), "fmt " header (8) and body (18), and "data" header (8) make 46, the offset of
// a new tape's first sample.
constexpr std::uint32_t kNewDataOffset = 12 + 8 + kFormatChunkBytes + 8;

std::int64_t lengthOf(std::FILE* f) {
    if (fseeko(f, 0, SEEK_END) != 0) return -1;
    return ftello(f);
}

// Seeks first, so callers need not track the stream's place; a short read counts as a failure.
bool readAt(std::FILE* f, std::int64_t at, void* out, std::size_t n) {
    return fseeko(f, at, SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}

bool put(std::FILE* f, const void* bytes, std::size_t n) {
    return std::fwrite(bytes, 1, n, f) == n;
}

bool put32(std::FILE* f, std::uint32_t value) {
    unsigned char b[4];
    writeLe32(b, value);
    return put(f, b, 4);
}

struct Chunk {
    std::uint32_t id = 0;
    std::uint32_t size = 0;
    std::int64_t body = -1;  // file offset of its first byte; -1 when not found
};

// Looks for a chunk from `at` on, walking by sizes that must stay inside the file.
Chunk findChunk(std::FILE* f, std::int64_t at, std::int64_t length, std::uint32_t id) {
    while (at + 8 <= length) {
        unsigned char head[8];
        if (!readAt(f, at, head, 8)) break;
        const std::uint32_t size = readLe32(head + 4);
        if (readLe32(head) == id) return {id, size, at + 8};
        // Chunk bodies are padded to an even length: a size of 5 at offset 12 leads to 12 + 8 + 5
        // + 1 = 26. The 64-bit sum keeps a huge size from wrapping round, so the walk only moves
        // forward.
        at += 8 + static_cast<std::int64_t>(size) + (size & 1);
    }
    return {};
}

// Every buffer goes straight to the file, so a failed write is known at once
// and exactly what reached the file is counted.
void unbuffered(std::FILE* f) {
    // setvbuf has to precede any other operation on the stream, so callers do this right after
    // opening.
    std::setvbuf(f, nullptr, _IONBF, 0);
}

bool printable(unsigned char c) {
    return c >= 0x20 && c <= 0x7E;
}

// True when a chunk header (four printable characters and a size that fits the file) lies at `at`.
bool startsChunk(std::FILE* f, std::int64_t at, std::int64_t length) {
    unsigned char head[8];
    if (at + 8 > length || !readAt(f, at, head, 8)) return false;
    return std::all_of(head, head + 4, printable) && readLe32(head + 4) <= length - (at + 8);
}

// Formats we can record into: PCM, 8 or 16 bits, one or two channels, a rate.
bool recordable(const wave::WaveFormat& f) {
    return f.formatTag == wave::kFormatPcm && (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           (f.channels == 1 || f.channels == 2) && f.samplesPerSec > 0;
}

}  // namespace

TapeFile::~TapeFile() {
    abandon();
}

// The header is not touched, so a new tape keeps its sizes of 0; openForAppend takes a "data" size
// of 0 as data up to the end of the file.
void TapeFile::abandon() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    created_ = writtenOn_ = false;
}

TapeError TapeFile::create(std::string_view ansiPath, const wave::WaveFormat& format) {
    abandon();
    std::FILE* f = platform::paths::openFile(ansiPath, "w+b");
    if (!f) return TapeError::CreateFile;
    unbuffered(f);
    auto fail = [&](TapeError error) {
        std::fclose(f);
        return error;
    };
    // The sizes stay 0 until the tape closes: a tape whose recorder died is
    // still read to its end.
    if (!put(f, "RIFF", 4) || !put32(f, 0) || !put(f, "WAVE", 4)) return fail(TapeError::CreateRiff);
    if (!put(f, "fmt ", 4) || !put32(f, kFormatChunkBytes)) return fail(TapeError::CreateFmt);
    unsigned char block[kFormatChunkBytes] = {};
    wave::encodeFormat(format, block);
    if (!put(f, block, sizeof block)) return fail(TapeError::WriteFormat);
    if (std::fflush(f) != 0) return fail(TapeError::LeaveFmt);
    if (!put(f, "data", 4) || !put32(f, 0) || std::fflush(f) != 0) return fail(TapeError::CreateData);
    file_ = f;
    created_ = true;
    writtenOn_ = false;
    format_ = format;
    dataOffset_ = position_ = kNewDataOffset;
    dataLength_ = 0;
    return TapeError::None;
}

TapeError TapeFile::openForAppend(std::string_view ansiPath) {
    abandon();
    std::int64_t length = -1;
    // Opening for reading first tells a file that cannot be opened at all (CannotOpen) from one
    // that only refuses writing (NotWritable).
    if (std::FILE* probe = platform::paths::openFile(ansiPath, "rb")) {
        length = lengthOf(probe);
        std::fclose(probe);
    }
    if (length < 0) return TapeError::CannotOpen;
    std::FILE* f = platform::paths::openFile(ansiPath, "r+b");
    if (!f) return TapeError::NotWritable;
    unbuffered(f);
    auto fail = [&](TapeError error) {
        std::fclose(f);
        return error;
    };
    unsigned char head[12];
    if (!readAt(f, 0, head, 12)) return fail(TapeError::ReadFirstChunk);
    if (readLe32(head) != fourCc("RIFF") || readLe32(head + 8) != fourCc("WAVE"))
        return fail(TapeError::NotWave);

    const Chunk fmt = findChunk(f, 12, length, fourCc("fmt "));
    if (fmt.body < 0) return fail(TapeError::NoFormat);
    if (fmt.size < 16) return fail(TapeError::ShortFormat);
    unsigned char block[16];
    if (!readAt(f, fmt.body, block, sizeof block)) return fail(TapeError::BadFormat);
    // findChunk checks only that the chunk's header fits, so the end of the body, pad byte
    // included, is held against the file length here.
    const std::int64_t afterFmt = fmt.body + fmt.size + (fmt.size & 1);
    if (afterFmt > length) return fail(TapeError::LeaveFormat);
    const wave::WaveFormat format = wave::decodeFormat(block);
    if (!recordable(format)) return fail(TapeError::BadFormat);

    const Chunk data = findChunk(f, afterFmt, length, fourCc("data"));
    if (data.body < 0 || data.body > length) return fail(TapeError::NoData);

    // The declared size counts only when it is consistent with the file.
    const std::int64_t rest = length - data.body;
    std::int64_t size = rest;
    // With data at 46 in a file of 1046 bytes, a declared 1000 reaches the end of the file and is
    // taken. A declared 600 ends at 646 and is taken only if a chunk header lies there; otherwise,
    // as with a size of 0, all 1000 bytes count as data.
    if (data.size > 0 && data.size <= rest) {
        const std::int64_t end = data.body + data.size + (data.size & 1);
        if (end >= length || startsChunk(f, end, length)) size = data.size;
    }
    // Drops an incomplete last frame so that appended samples start on a frame boundary: 1003
    // bytes of 16-bit stereo become 1000.
    size -= size % wave::frameBytes(format);

    file_ = f;
    created_ = writtenOn_ = false;
    format_ = wave::pcmFormat(static_cast<int>(format.samplesPerSec), format.bitsPerSample, format.channels);
    dataOffset_ = position_ = static_cast<std::uint32_t>(data.body);
    dataLength_ = static_cast<std::uint32_t>(std::min<std::int64_t>(size, UINT32_MAX - data.body));
    return TapeError::None;
}

bool TapeFile::beginWritingAt(std::uint32_t offset) {
    if (!file_) return false;
    // With data from 46 to 1046, offset 20 becomes 46, 5000 becomes 1046, and 546 leaves 500 bytes
    // of data. What lies behind stays in the file until it is overwritten or close cuts it off.
    offset = std::clamp(offset, dataOffset_, dataOffset_ + dataLength_);
    if (!seek(offset)) return false;
    dataLength_ = offset - dataOffset_;
    writtenOn_ = true;
    return true;
}

bool TapeFile::seek(std::uint32_t offset) {
    if (!file_ || fseeko(file_, offset, SEEK_SET) != 0) return false;
    // write derives the data length from position_, so it must match the stream's real place; a
    // failed seek leaves it unchanged.
    position_ = offset;
    return true;
}

std::size_t TapeFile::write(const void* bytes, std::size_t n) {
    if (!file_ || !writtenOn_) return 0;
    // RIFF sizes are 32-bit: a tape never grows past them.
    const std::size_t room = UINT32_MAX - 8 - position_;
    const std::size_t put = std::fwrite(bytes, 1, std::min(n, room), file_);
    position_ += static_cast<std::uint32_t>(put);
    dataLength_ = position_ - dataOffset_;
    return put;
}

int TapeFile::close(int mode) {
    if (!file_) return 0;
    bool ok = true;
    if ((mode == 2 || mode == 3) && (created_ || writtenOn_)) {
        std::uint32_t end = dataOffset_ + dataLength_;
        // With data at 46 and 5 bytes long, the pad byte goes to 51 and end becomes 52: the "data"
        // size is written as 5, without the pad, and the "RIFF" size as 44.
        if (dataLength_ & 1) {
            ok = fseeko(file_, end, SEEK_SET) == 0 && std::fputc(0, file_) != EOF;
            ++end;
        }
        // ok stands last in these steps so that each one runs even after an earlier failure. The
        // flush comes before ftruncate, which works on the descriptor beneath the stream.
        ok = std::fflush(file_) == 0 && ok;
        ok = ::ftruncate(::fileno(file_), end) == 0 && ok;
        // The size is the last field of the "data" chunk's header, directly before the first
        // sample.
        ok = fseeko(file_, dataOffset_ - 4, SEEK_SET) == 0 && put32(file_, dataLength_) && ok;
        ok = fseeko(file_, 4, SEEK_SET) == 0 && put32(file_, end - 8) && ok;
    }
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    created_ = writtenOn_ = false;
    return ok ? 0 : -1;
}

}  // namespace cvn::recording::tape
