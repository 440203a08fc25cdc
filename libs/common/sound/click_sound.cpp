#include "sound/click_sound.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "wave/wave_file.h"

namespace {

// One click at a time: a new click waits for the previous one to end (they
// are short), and the last player thread is joined when the library unloads.
struct ClickPlayer {
    std::mutex lock;
    std::thread thread;
    ~ClickPlayer() {
        if (thread.joinable()) thread.join();
    }
};
ClickPlayer& player() {
    static ClickPlayer p;
    return p;
}

bool hasSoundCard() {
    int card = -1;
    return snd_card_next(&card) == 0 && card >= 0;
}

void play(std::vector<unsigned char> pcm, unsigned rate, unsigned channels, int bits) {
    snd_pcm_t* pcmHandle = nullptr;
    if (snd_pcm_open(&pcmHandle, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return;
    const snd_pcm_format_t format = bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    if (snd_pcm_set_params(pcmHandle, format, SND_PCM_ACCESS_RW_INTERLEAVED, channels, rate, 1, 100000) ==
        0) {
        const std::size_t frameBytes = channels * static_cast<unsigned>(bits / 8);
        snd_pcm_uframes_t frames = pcm.size() / frameBytes, done = 0;
        while (done < frames) {
            snd_pcm_sframes_t n = snd_pcm_writei(pcmHandle, pcm.data() + done * frameBytes, frames - done);
            if (n < 0) n = snd_pcm_recover(pcmHandle, static_cast<int>(n), 1);
            if (n < 0) break;
            done += static_cast<snd_pcm_uframes_t>(n);
        }
        snd_pcm_drain(pcmHandle);
    }
    snd_pcm_close(pcmHandle);
}

// 1 when playing started, 0 without a sound card or a playable WAV (a missing
// file plays nothing rather than a default sound).
int startClick(const char* wavPath) {
    if (!wavPath || !hasSoundCard()) return 0;
    cvn::wave::CWaveFile wav;
    wav.SetFormat(0, 0, 0, wavPath);
    if (wav.OpenToRead() != 1) return 0;
    int bits = 0, rate = 0, channels = 0;
    wav.GetFormatFields(bits, rate, channels);
    if ((bits != 8 && bits != 16) || channels < 1 || channels > 2 || rate <= 0) return 0;
    std::vector<unsigned char> pcm(wav.dataSize());
    pcm.resize(
        static_cast<std::size_t>(std::max(0, wav.Read(pcm.data(), static_cast<std::uint32_t>(pcm.size())))));
    ClickPlayer& p = player();
    std::lock_guard guard(p.lock);
    if (p.thread.joinable()) p.thread.join();
    p.thread =
        std::thread(play, std::move(pcm), static_cast<unsigned>(rate), static_cast<unsigned>(channels), bits);
    return 1;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcButtonEnterSound(const char* wavPath) {
    return startClick(wavPath);
}
CVN_EXPORT int CVN_STDCALL vcButtonDownSound(const char* wavPath) {
    return startClick(wavPath);
}
CVN_EXPORT int CVN_STDCALL vcButtonUpSound(const char* wavPath) {
    return startClick(wavPath);
}
