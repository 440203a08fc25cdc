/*
 * Has the platform speak the text into memory, then passes writeWav two formats, the one the
 * caller wants and the 16-bit mono one the samples arrive in, so that any conversion happens
 * there.
 */
#include "sound/tts_file.h"

#include "platform/speech.h"
#include "sound/pcm_output.h"

namespace cvn::sound {

int vcTtsSpeakToFileAnsi(int handle, const char* ansiText, const char* wavPath, int rate, int channels,
                         int bits, int chinese) {
    if (!ansiText || !wavPath) return -1;
    auto samples = platform::speech::speakToSamples(handle, ansiText, chinese != 0);
    if (!samples) return -1;
    PcmFormat spoken{16, platform::speech::kSampleRate, 1};
    return writeWav(wavPath, PcmFormat{bits, rate, channels}, spoken, samples->data(), samples->size()) ? 1
                                                                                                        : -1;
}

}  // namespace cvn::sound
