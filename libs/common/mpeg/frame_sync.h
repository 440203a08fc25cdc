// Finding MPEG audio frames in a byte stream: the header search, and the check that a frame
// met after a skip is followed by a valid header (or the end of the input). Written over any
// reader, so the codec and the digest's frame index find exactly the same frames.
#pragma once

#include <cstdint>

#include "mpeg/decoder_codes.h"
#include "mpeg/frame_header.h"

namespace mpeg {

inline uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

class FrameSync {
public:
    // Forgets the stream position: the next frame is searched for from scratch.
    void reset() {
        inStep_ = false;
        haveSaved_ = false;
    }

    // Finds the next frame and reads its body (frameBytes - 4 bytes) into body. The reader
    // gives read(buffer, bytes) -> 0 or an error code (kErrEndOfInput at the end) and
    // position() -> the bytes consumed so far. 0, or the reader's error.
    template <typename Reader>
    int next(Reader& reader, FrameHeader& h, uint8_t* body) {
        for (;;) {
            uint32_t word;
            if (haveSaved_) {
                word = saved_;
                haveSaved_ = false;
                headerOffset_ = savedOffset_;
            } else {
                uint8_t b[4];
                int r = reader.read(b, 4);
                if (r) {
                    inStep_ = false;
                    return r;
                }
                word = bigEndian32(b);
                while (!isSyncWord(word)) {
                    uint8_t x;
                    r = reader.read(&x, 1);
                    if (r) {
                        inStep_ = false;
                        return r;
                    }
                    word = (word << 8) | x;
                    inStep_ = false;
                }
                headerOffset_ = reader.position() - 4;
            }
            if (!parseHeader(word, h)) {
                inStep_ = false;
                continue;
            }
            int r = reader.read(body, h.frameBytes - 4);
            if (r) return r;
            if (inStep_) return 0;
            uint8_t n[4];
            r = reader.read(n, 4);
            if (r == kErrEndOfInput) return 0;
            if (r) return r;
            FrameHeader next;
            if (!parseHeader(bigEndian32(n), next)) continue;
            saved_ = bigEndian32(n);
            savedOffset_ = reader.position() - 4;
            haveSaved_ = true;
            inStep_ = true;
            return 0;
        }
    }

    // Where the header of the frame last found begins.
    uint64_t headerOffset() const { return headerOffset_; }

private:
    bool inStep_ = false;  // the last header followed its predecessor directly
    bool haveSaved_ = false;
    uint32_t saved_ = 0;
    uint64_t savedOffset_ = 0;
    uint64_t headerOffset_ = 0;
};

}  // namespace mpeg
