/*
 * Goes from a new decoder to an opened file in the constructor, each step only if the one before
 * worked, and undoes them backwards in the destructor.
 */
#include "mpeg/decoder_session.h"

#include <string>

#include "mpeg/file_modules.h"
#include "mpeg/mpeg_codec.h"

namespace mpeg {

DecoderSession::DecoderSession(std::string_view ansiPath) {
    if (MpegDecoder_New(&decoder_) != 0) {
        decoder_ = nullptr;
        return;
    }
    if (MpegDecoder_AddCodecModule(decoder_, &mpegCodecModule()) < 0) return;
    if (MpegDecoder_AddInputModule(decoder_, &fileInputModule()) < 0) return;
    const std::string path(ansiPath);
    if (MpegDecoder_SetInput(decoder_, path.c_str(), -1) != 0) return;
    open_ = MpegDecoder_OpenInput(decoder_) == 0;
}

DecoderSession::~DecoderSession() {
    if (!decoder_) return;
    // A constructor that returned early left open_ false, so there is no close to make.
    if (open_) MpegDecoder_CloseInput(decoder_);
    MpegDecoder_ReleaseInput(decoder_);
    MpegDecoder_Delete(decoder_);
}

int DecoderSession::nextBlock() {
    for (;;) {
        const int r = MpegDecoder_DecodeFrame(decoder_, nullptr);
        // These two codes concern one frame only; any other result, 0 included, ends the loop.
        if (r == kErrBadFrame || r == kErrPassing) continue;
        return r;
    }
}

}  // namespace mpeg
