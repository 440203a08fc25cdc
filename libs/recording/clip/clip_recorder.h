// Records the capture device into a WAV file in a given PCM format (a clip:
// the learner reading a sentence). Buffers are written on the UI thread as
// they arrive; stopping writes what was captured and completes the file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/capture.h"
#include "wave/wave_file.h"
#include "wave/wave_format.h"

namespace cvn::recording {

class ClipRecorder {
public:
    ClipRecorder() = default;
    ~ClipRecorder();
    ClipRecorder(const ClipRecorder&) = delete;
    ClipRecorder& operator=(const ClipRecorder&) = delete;

    // The format of an existing PCM WAV (8 or 16 bits, one or two channels).
    static std::optional<wave::WaveFormat> formatOf(std::string_view ansiPath);

    enum class StartResult { Started, NoDevice, CannotCreate, BadFormat };
    // Starts recording into the file (replacing it) in this format. Without a
    // capture device nothing is created and NoDevice is the answer, so a caller
    // can say so instead of recording silence.
    StartResult start(std::string_view ansiPath, const wave::WaveFormat& format);
    // The same in the format of the file that is there now (a template copied over it).
    StartResult startInFormatOf(std::string_view ansiPath);

    // Stops the device, writes the whole buffers still waiting and completes the
    // file. The bytes of sound recorded, or -1 when nothing was recording or the
    // file could not be written completely.
    std::int64_t stop();

    bool recording() const { return capture_ != nullptr; }
    std::uint64_t bytesWritten() const { return written_; }
    bool writeFailed() const { return writeFailed_; }
    std::uint64_t overruns() const { return capture_ ? capture_->overruns() : 0; }

private:
    void takeWaiting();

    std::unique_ptr<platform::audio::CaptureStream> capture_;
    wave::CWaveFile file_;
    std::string buffer_;
    std::uint64_t written_ = 0;
    bool writeFailed_ = false;
};

}  // namespace cvn::recording
