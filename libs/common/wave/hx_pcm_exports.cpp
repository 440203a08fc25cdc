// The common library's PCM buffer conversions and the stereo-to-mono file conversion.
#include "wave/wave_exports.h"

#include "platform/codepage.h"
#include "platform/export.h"
#include "wave/pcm_convert.h"

using namespace cvn::wave;

// The scratch size of the interface is not needed: the stages size their own buffers.
CVN_EXPORT int CVN_STDCALL vcWaveBufConvert(int srcBits, int srcChannels, int srcRate, int dstBits, int dstChannels,
                                            int dstRate, const void* input, void* output, int frames, int scratchSize) {
    return convertWaveBuf({srcBits, srcChannels, srcRate}, {dstBits, dstChannels, dstRate}, input, output, frames);
}

CVN_EXPORT int CVN_STDCALL WaveBuf8To16(const void* input, void* output, int samples) {
    if (input && output) waveBuf8To16(input, output, samples);
    return 0;
}

CVN_EXPORT int CVN_STDCALL WaveBufMonoToStero(int bits, const void* input, void* output, int frames) {
    if (input && output) waveBufMonoToStereo(bits, input, output, frames);
    return 0;
}

CVN_EXPORT int CVN_STDCALL WaveBufAmplifyBitrate(int bits, int channels, int factor, const void* input, void* output,
                                                 int frames) {
    if (input && output) waveBufAmplifyRate(bits, channels, factor, input, output, frames);
    return 0;
}

// 2 when the source is mono (copied to the target), 0 after a conversion, -1 on failure.
CVN_EXPORT int CVN_STDCALL vcWaveSteroToMono(const char* source, const char* target) {
    switch (stereoFileToMono(platform::codepage::fromC(source), platform::codepage::fromC(target), MonoMix::Mean, true)) {
        case MonoResult::AlreadyMono: return 2;
        case MonoResult::Converted: return 0;
        case MonoResult::Failed: break;
    }
    return -1;
}
