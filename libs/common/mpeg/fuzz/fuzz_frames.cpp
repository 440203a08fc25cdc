// libFuzzer target: the decoder engine and MPEG codec over bytes in memory (frame search,
// stream probe, VBR headers, layers I to III), with the settings and seeks taken from the
// input's first byte.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "mpeg/decoder.h"
#include "mpeg/mpeg_codec.h"

namespace {

// Runs the decoder's public calls over the fuzzer's bytes, served by an input module that reads
// from memory. The entry point puts all bytes but the first in two globals, and memCreate copies
// that pointer and size into a new instance with its own position. Both modules must be registered
// before the input is set and opened. The settings and the decode loop run only once the open has
// succeeded.
struct Memory {
    const uint8_t* data;
    size_t size;
    size_t pos;
};
const uint8_t* gData = nullptr;
size_t gSize = 0;

int memProbe(const char*) {
    return 0;
}
int memCreate(void** instance, const char*, int, mpeg::MpegDecoder*) {
    *instance = new Memory{gData, gSize, 0};
    return 0;
}
void memDestroy(void* instance) {
    delete static_cast<Memory*>(instance);
}
int memOpen(void* instance) {
    static_cast<Memory*>(instance)->pos = 0;
    return 0;
}
int memClose(void*) {
    return 0;
}
int memRead(void* instance, void* buffer, int bytes) {
    auto* m = static_cast<Memory*>(instance);
    // A read is all or nothing: with 3 bytes left, a request for 4 returns 0 and leaves the
    // position alone. The subtraction cannot wrap, since pos never passes size.
    if (bytes <= 0 || m->size - m->pos < static_cast<size_t>(bytes)) return 0;
    std::memcpy(buffer, m->data + m->pos, static_cast<size_t>(bytes));
    m->pos += static_cast<size_t>(bytes);
    return bytes;
}
int memSeek(void* instance, uint64_t offset) {
    auto* m = static_cast<Memory*>(instance);
    // An offset equal to the size is accepted; the next read then returns 0.
    if (offset > m->size) return -1;
    m->pos = static_cast<size_t>(offset);
    return 0;
}
int memFlags(void*) {
    return 1;
}
uint64_t memSize(void* instance) {
    return static_cast<Memory*>(instance)->size;
}

const mpeg::InputModuleTable kMemoryInput{mpeg::kModuleVersion,
                                          memProbe,
                                          nullptr,
                                          memCreate,
                                          memDestroy,
                                          memOpen,
                                          memClose,
                                          memRead,
                                          memSeek,
                                          memFlags,
                                          memSize,
                                          nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t control = data[0];
    gData = data + 1;
    gSize = size - 1;
    mpeg::MpegDecoder* d = nullptr;
    if (mpeg::MpegDecoder_New(&d) != 0) return 0;
    mpeg::MpegDecoder_AddCodecModule(d, &mpeg::mpegCodecModule());
    mpeg::MpegDecoder_AddInputModule(d, &kMemoryInput);
    if (mpeg::MpegDecoder_SetInput(d, "memory", -1) == 0 && mpeg::MpegDecoder_OpenInput(d) == 0) {
        mpeg::MpegDecoder_SetChannels(d, control & 3);
        // Bits 2 and 3 give 0..3, and the remainder folds 3 back to 0.
        mpeg::MpegDecoder_SetQuality(d, (control >> 2) % 3);
        if (control & 0x10) {
            int8_t eq[64];
            // The cast wraps to 8 bits: band 0 gives -200, stored as 56, and band 63 gives 241,
            // stored as -15.
            for (int i = 0; i < 64; ++i) eq[i] = static_cast<int8_t>(i * 7 - 200);
            mpeg::MpegDecoder_SetEqualizer(d, eq);
        }
        int frames = 0;
        for (;;) {
            const int r = mpeg::MpegDecoder_DecodeFrame(d, nullptr);
            // A bad frame is counted and decoding goes on; other errors, the end of input among
            // them, leave the loop.
            if (r != 0 && r != mpeg::kErrBadFrame) break;
            if (++frames == 3 && (control & 0x20))
                mpeg::MpegDecoder_SeekFraction(d, (control & 0x40) ? 0.5f : 2.0f);
            if (frames > 5000) break;
        }
        mpeg::MpegDecoder_CloseInput(d);
    }
    mpeg::MpegDecoder_Delete(d);
    return 0;
}
