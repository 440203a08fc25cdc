// A decoder set up the way every user in the library needs it: the MPEG codec and the file
// input registered, the input opened. Everything is released when the session ends.
#pragma once

#include <string_view>

#include "mpeg/decoder.h"

namespace mpeg {

class DecoderSession {
public:
    explicit DecoderSession(std::string_view ansiPath);
    ~DecoderSession();
    DecoderSession(const DecoderSession&) = delete;
    DecoderSession& operator=(const DecoderSession&) = delete;

    bool ok() const { return open_; }
    MpegDecoder* decoder() const { return decoder_; }
    // Decodes the next good frame into the decoder's buffer, passing over frames that cannot
    // be decoded. 0, or the code that ended the stream (normally the end of the input).
    int nextBlock();
    const DecodedBlock& block() const { return *MpegDecoder_Block(decoder_); }
    const StreamStatus& status() const { return *MpegDecoder_Status(decoder_); }

private:
    MpegDecoder* decoder_ = nullptr;
    bool open_ = false;
};

}  // namespace mpeg
