#include "wave/wave_record.h"

#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/codepage.h"

namespace cvn::wave::record {
namespace {

// Files opened through records. Handle numbers are never reused, so a record
// that outlived its file cannot reach another one.
class OpenFiles {
public:
    std::uint32_t add(std::unique_ptr<CWaveFile> file) {
        std::lock_guard lock(mutex_);
        if (++next_ == 0) ++next_;
        files_[next_] = std::move(file);
        return next_;
    }
    CWaveFile* find(std::uint32_t handle) {
        std::lock_guard lock(mutex_);
        auto it = files_.find(handle);
        return it == files_.end() ? nullptr : it->second.get();
    }
    std::unique_ptr<CWaveFile> take(std::uint32_t handle) {
        std::lock_guard lock(mutex_);
        auto it = files_.find(handle);
        if (it == files_.end()) return nullptr;
        auto file = std::move(it->second);
        files_.erase(it);
        return file;
    }

private:
    std::mutex mutex_;
    std::map<std::uint32_t, std::unique_ptr<CWaveFile>> files_;
    std::uint32_t next_ = 0;
};

OpenFiles& openFiles() {
    static OpenFiles files;
    return files;
}

std::string_view recordPath(const WaveFileRecord* r) { return {r->path, ::strnlen(r->path, kWavePathBytes)}; }

CWaveFile* fileOf(const WaveFileRecord* r) { return r ? openFiles().find(r->file) : nullptr; }

void copyState(WaveFileRecord* r, const CWaveFile& w) {
    r->dataChunk = w.dataChunk();
    r->riffChunk = w.riffChunk();
    r->format = w.format();
    r->dataSize = w.isWriting() ? 0 : w.dataSize();
    r->dataOffset = w.dataOffset();
}

WaveFormat formatAt(const void* format) {
    WaveFormat f{};
    if (format) std::memcpy(&f, format, sizeof f);
    return f;
}

int clampToInt(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int positionResult(std::int64_t pos) { return pos < 0 ? -1 : clampToInt(pos); }

}  // namespace

int init(WaveFileRecord* r, int rate, int bits, int channels, const char* path) {
    if (!r) return -1;
    std::memset(r, 0, sizeof *r);
    platform::codepage::copyToBuffer(r->path, kWavePathBytes, platform::codepage::fromC(path));
    r->format = pcmFormat(rate, bits, channels);
    return r->format.blockAlign;
}

int create(WaveFileRecord* r) {
    if (!r) return 0;
    if (auto old = openFiles().take(r->file)) old->Close();
    r->file = 0;
    auto w = std::make_unique<CWaveFile>();
    w->SetFormatBlock(r->format, recordPath(r));
    if (w->Create() != 1) return 0;
    copyState(r, *w);
    r->file = openFiles().add(std::move(w));
    return 1;
}

int openToRead(WaveFileRecord* r) {
    if (!r) return -1;
    if (auto old = openFiles().take(r->file)) old->Close();
    r->file = 0;
    auto w = std::make_unique<CWaveFile>();
    w->SetFormatBlock(r->format, recordPath(r));
    if (w->OpenToRead() != 1) return -1;
    copyState(r, *w);
    r->file = openFiles().add(std::move(w));
    return 1;
}

int read(WaveFileRecord* r, void* buffer, int n) {
    CWaveFile* w = fileOf(r);
    if (!w || n <= 0) return 0;
    return w->Read(buffer, static_cast<std::uint32_t>(n));
}

int write(WaveFileRecord* r, const void* buffer, int n) {
    CWaveFile* w = fileOf(r);
    if (!w || n <= 0) return 0;
    return w->Write(buffer, static_cast<std::uint32_t>(n));
}

int close(WaveFileRecord* r) {
    if (!r) return 0;
    auto w = openFiles().take(r->file);
    r->file = 0;
    if (!w) return 0;
    const int result = w->Close();
    copyState(r, *w);
    return result;
}

int currentTimePos(WaveFileRecord* r) {
    CWaveFile* w = fileOf(r);
    if (!w) return -1;
    return clampToInt(cvn::wave::byteLenToTimeLen(w->format(), w->position() - w->dataOffset()));
}

int seekByTime(WaveFileRecord* r, int ms) {
    CWaveFile* w = fileOf(r);
    if (!w) return -1;
    // From the real start of the samples, whole frames only.
    const std::int64_t bytes = std::max<std::int64_t>(0, cvn::wave::timeLenToByteLen(w->format(), ms));
    return positionResult(w->seekFile(w->dataOffset() + bytes, SEEK_SET));
}

int seekByByte(WaveFileRecord* r, int n) {
    CWaveFile* w = fileOf(r);
    if (!w) return -1;
    return positionResult(w->seekFile(static_cast<std::int64_t>(w->dataOffset()) + n, SEEK_SET));
}

int betterSeekByBytes(WaveFileRecord* r, int offset, int origin) {
    CWaveFile* w = fileOf(r);
    if (!w) return -1;
    if (origin == 0) return positionResult(w->seekFile(static_cast<std::int64_t>(w->dataOffset()) + offset, SEEK_SET));
    if (origin == 1) return positionResult(w->seekFile(offset, SEEK_CUR));
    return positionResult(w->seekFile(offset, SEEK_END));
}

int byteLenToTimeLen(const void* format, int bytes) {
    return clampToInt(cvn::wave::byteLenToTimeLen(formatAt(format), bytes));
}

int timeLenToByteLen(const void* format, int ms) {
    return clampToInt(cvn::wave::timeLenToByteLen(formatAt(format), ms));
}

int timeOffsetToByteOffset(const void* format, int ms) {
    // Without a file only the standard layout is known: samples start at byte 44
    // in the files this library writes. Seeks and cuts use each file's real offset.
    return clampToInt(cvn::wave::timeLenToByteLen(formatAt(format), ms) + 44);
}

int getWaveFileFormat(const char* path, void* format) {
    if (!format) return -1;
    CWaveFile w;
    w.SetFormatBlock({}, platform::codepage::fromC(path));
    if (w.OpenToRead() != 1) return -1;
    std::memcpy(format, &w.format(), sizeof(WaveFormat));
    w.Close();
    return 1;
}

}  // namespace cvn::wave::record
