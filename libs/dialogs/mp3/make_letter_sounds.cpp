// Build tool: speaks the letter sounds that MP3 making spells words out with,
// into a "spellsnd" folder: "a1.wav" .. "z1.wav" (a letter inside a word, said
// on a level tone), "a2.wav" .. "z2.wav" (the last letter, said falling) and
// "blank.wav" (a short silence for an apostrophe or a hyphen).
//   lexpad_make_letter_sounds <spellsnd folder>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/speech.h"
#include "wave/wave_file.h"

namespace {

constexpr int kRate = platform::speech::kSampleRate;
constexpr int kQuiet = 300;                 // samples below this are silence
constexpr int kMarginSamples = kRate / 50;  // 20 ms kept before and after the letter
constexpr int kBlankMs = 150;

// The speech with its leading and trailing silence cut to a short margin, so
// that spelled letters follow each other at a steady pace.
std::vector<std::int16_t> trimmed(const std::vector<std::int16_t>& samples) {
    std::size_t first = 0, last = samples.size();
    while (first < last && std::abs(samples[first]) < kQuiet) ++first;
    while (last > first && std::abs(samples[last - 1]) < kQuiet) --last;
    if (first == last) return {};
    first = first > kMarginSamples ? first - kMarginSamples : 0;
    last = std::min(samples.size(), last + kMarginSamples);
    return {samples.begin() + static_cast<std::ptrdiff_t>(first),
            samples.begin() + static_cast<std::ptrdiff_t>(last)};
}

bool writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
    cvn::wave::CWaveFile file;
    file.SetFormat(kRate, 16, 1, path.string());
    if (file.Create() != 1) return false;
    const auto bytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const bool written = file.Write(samples.data(), bytes) == static_cast<int>(bytes);
    return file.Close() == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <spellsnd folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const int tts = platform::speech::vcInitTts();
    if (tts <= 0) {
        std::fprintf(stderr, "%s: no speech engine\n", argv[0]);
        return 1;
    }
    bool ok = true;
    for (char letter = 'a'; letter <= 'z' && ok; ++letter) {
        // A comma keeps the voice up as in the middle of a spelling; a full stop lets it fall.
        for (const auto& [suffix, punctuation] : {std::pair{"1", ","}, std::pair{"2", "."}}) {
            const std::optional<std::vector<std::int16_t>> spoken =
                platform::speech::speakToSamples(tts, std::string(1, letter) + punctuation, false);
            const std::vector<std::int16_t> samples = spoken ? trimmed(*spoken) : std::vector<std::int16_t>{};
            ok = !samples.empty() && writeWav(folder / (std::string(1, letter) + suffix + ".wav"), samples);
        }
    }
    ok = ok && writeWav(folder / "blank.wav", std::vector<std::int16_t>(kRate * kBlankMs / 1000, 0));
    platform::speech::vcUnInitTts(tts);
    if (!ok) std::fprintf(stderr, "%s: cannot speak or write the letter sounds into %s\n", argv[0], argv[1]);
    return ok ? 0 : 1;
}
