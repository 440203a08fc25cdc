#include "mpeg/digest_parts.h"

#include <sys/types.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "mpeg/frame_decoder.h"
#include "mpeg/frame_sync.h"
#include "mpeg/step_picker.h"
#include "platform/paths.h"

namespace mpeg {
namespace {

// A part is worth a thread from about five seconds of sound on.
constexpr size_t kMinFramesPerPart = 200;
constexpr int kMaxParts = 16;
// A part starts this many frame bytes early (and at least two frames): far more than the
// 511 bytes a layer III frame may reach back into the reservoir.
constexpr uint64_t kWarmUpBytes = 4096;
constexpr int kFrameBuffer = 2048;

struct IndexedFrame {
    uint64_t offset;  // of the header
    uint32_t header;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openAt(std::string_view mp3, uint64_t offset, size_t buffer) {
    File f(platform::paths::openFile(mp3, "rb"));
    if (!f) return f;
    std::setvbuf(f.get(), nullptr, _IOFBF, buffer);
    if (fseeko(f.get(), static_cast<off_t>(offset), SEEK_SET) != 0) f.reset();
    return f;
}

// The file as the decoder's input reads it: a read that cannot be served whole is the end.
struct FileReader {
    std::FILE* file;
    uint64_t at;
    int read(void* buffer, int bytes) {
        if (std::fread(buffer, 1, static_cast<size_t>(bytes), file) != static_cast<size_t>(bytes))
            return kErrEndOfInput;
        at += static_cast<uint64_t>(bytes);
        return 0;
    }
    uint64_t position() const { return at; }
};

// Every frame the one-run decode would meet, with the same search. False when the stream
// changes its sampling rate (steps would change length) or the search is cancelled.
bool indexFrames(std::string_view mp3, uint64_t start, std::vector<IndexedFrame>& frames,
                 const std::function<bool()>& cancelled) {
    File f = openAt(mp3, start, 1 << 20);
    if (!f) return false;
    FileReader reader{f.get(), start};
    FrameSync sync;
    FrameHeader h;
    uint8_t body[kFrameBuffer];
    int rate = 0;
    while (sync.next(reader, h, body) == 0) {
        if (rate && h.rate != rate) return false;
        rate = h.rate;
        frames.push_back({sync.headerOffset(), h.word});
        if ((frames.size() & 4095) == 0 && cancelled && cancelled()) return false;
    }
    return true;
}

struct Part {
    size_t warmUp = 0;  // first frame decoded
    size_t first = 0;   // first frame whose samples count
    size_t end = 0;
    int64_t carry = 0;  // samples of the current step seen before the first frame
    std::vector<uint8_t> levels;
    bool irregular = false;
};

class NoPicks final : public SamplePicker {
public:
    int pick(int, int, int*) override { return 0; }
};

void decodePart(std::string_view mp3, const std::vector<IndexedFrame>& frames, int intervalMs, Part& part,
                std::atomic<uint64_t>& samples, const std::atomic<bool>& stop) {
    File f = openAt(mp3, frames[part.warmUp].offset, 1 << 18);
    if (!f) {
        part.irregular = true;
        return;
    }
    auto decoder = std::make_unique<FrameDecoder>();
    NoPicks none;
    StepPicker picker(intervalMs, part.carry);
    uint8_t frame[kFrameBuffer + 4];
    int16_t out[kMaxFrameSamples * 2];
    uint64_t at = frames[part.warmUp].offset;
    for (size_t i = part.warmUp; i < part.end; ++i) {
        if (stop.load(std::memory_order_relaxed)) return;
        FrameHeader h;
        parseHeader(frames[i].header, h);
        if (frames[i].offset != at && fseeko(f.get(), static_cast<off_t>(frames[i].offset), SEEK_SET) != 0) {
            part.irregular = true;
            return;
        }
        if (std::fread(frame, 1, static_cast<size_t>(h.frameBytes), f.get()) !=
            static_cast<size_t>(h.frameBytes)) {
            part.irregular = true;
            return;
        }
        at = frames[i].offset + static_cast<uint64_t>(h.frameBytes);
        const bool counts = i >= part.first;
        decoder->picker = counts ? static_cast<SamplePicker*>(&picker) : &none;
        int channels = 0, rate = 0;
        const int n = decoder->decode(h, frame + 4, h.frameBytes - 4, out, channels, rate);
        // The state a part starts with must be complete: the last frames before it decoded
        // in full. A dropped frame inside a part would move the steps of the parts after it.
        if ((n < 0 || decoder->lastFrameMissing()) && i + 2 >= part.first) {
            part.irregular = true;
            return;
        }
        if (!counts) continue;
        for (int k = 0; k < picker.count(); ++k) part.levels.push_back(sampleLevel16(out[k]));
        samples.fetch_add(static_cast<uint64_t>(n), std::memory_order_relaxed);
    }
}

}  // namespace

PartsResult digestInParts(const PartsRequest& request, std::vector<uint8_t>& levels,
                          const std::function<void(uint64_t samples, int rate)>& progress,
                          const std::function<bool()>& cancelled) {
    const int threads = std::min(request.threads, kMaxParts);
    if (threads < 2) return PartsResult::NotSuitable;
    std::vector<IndexedFrame> frames;
    if (!indexFrames(request.mp3, request.startOffset, frames, cancelled))
        return cancelled && cancelled() ? PartsResult::Cancelled : PartsResult::NotSuitable;
    const size_t count = std::min<size_t>(static_cast<size_t>(threads), frames.size() / kMinFramesPerPart);
    if (count < 2) return PartsResult::NotSuitable;
    FrameHeader h;
    parseHeader(frames[0].header, h);
    const int rate = h.rate;
    const int64_t step = cvn::wave::digestSamplesPerStep(rate, request.intervalMs);
    if (step <= 0) return PartsResult::NotSuitable;

    std::vector<Part> parts(count);
    int64_t samplesBefore = 0;
    size_t next = 0;
    for (size_t p = 0; p < count; ++p) {
        Part& part = parts[p];
        part.first = frames.size() * p / count;
        part.end = frames.size() * (p + 1) / count;
        for (; next < part.first; ++next) {
            parseHeader(frames[next].header, h);
            samplesBefore += h.samplesPerFrame();
        }
        part.carry = samplesBefore % step;
        part.warmUp = part.first;
        uint64_t bytes = 0;
        while (part.warmUp > 0 && (bytes < kWarmUpBytes || part.first - part.warmUp < 2)) {
            --part.warmUp;
            parseHeader(frames[part.warmUp].header, h);
            bytes += static_cast<uint64_t>(h.frameBytes);
        }
        part.levels.reserve(
            static_cast<size_t>((part.end - part.first) * 1152 / static_cast<size_t>(step) + 2));
    }

    std::atomic<uint64_t> samples{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable ended;
    size_t done = 0;
    auto run = [&](Part& part) {
        decodePart(request.mp3, frames, request.intervalMs, part, samples, stop);
        std::lock_guard lock(mutex);
        ++done;
        ended.notify_one();
    };
    std::vector<std::thread> workers;
    try {
        for (Part& part : parts) workers.emplace_back(run, std::ref(part));
    } catch (...) {
        // Too few threads: the one-run decode does it all.
        stop = true;
        for (std::thread& t : workers) t.join();
        return PartsResult::NotSuitable;
    }
    // The calling thread watches: progress and the cancel flag every few ms.
    bool wasCancelled = false;
    {
        std::unique_lock lock(mutex);
        while (done < workers.size()) {
            ended.wait_for(lock, std::chrono::milliseconds(20));
            lock.unlock();
            if (progress) progress(samples.load(), rate);
            if (!wasCancelled && cancelled && cancelled()) {
                wasCancelled = true;
                stop = true;
            }
            lock.lock();
        }
    }
    for (std::thread& t : workers) t.join();
    // The parts can all end before the watcher's first look: a cancel asked by then still counts.
    if (wasCancelled || (cancelled && cancelled())) return PartsResult::Cancelled;
    for (const Part& part : parts)
        if (part.irregular) return PartsResult::NotSuitable;
    if (progress) progress(samples.load(), rate);
    levels.clear();
    for (const Part& part : parts) levels.insert(levels.end(), part.levels.begin(), part.levels.end());
    return PartsResult::Done;
}

}  // namespace mpeg
