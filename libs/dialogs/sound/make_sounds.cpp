// Build tool: writes the dialogs' own sound files into the resources folder:
// "wrong.wav" (a short falling two-note buzz for a wrong answer), "right.wav"
// (a rising two-note chime for a right one), "do.wav" (the short cue before an
// automatic recording) and "blank.wav" (half a second of silence between linked
// sounds).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

void tone(std::vector<std::int16_t>& samples, double frequency, int ms, double amplitude) {
    const int count = kRate * ms / 1000;
    const int fade = kRate / 200;  // 5 ms at both ends: no clicks
    for (int i = 0; i < count; ++i) {
        const double envelope =
            std::min({1.0, i / static_cast<double>(fade), (count - i) / static_cast<double>(fade)});
        // A square-ish wave (sine plus its third harmonic) sounds like a buzzer.
        const double t = i / static_cast<double>(kRate);
        const double wave = std::sin(2 * M_PI * frequency * t) + 0.3 * std::sin(6 * M_PI * frequency * t);
        samples.push_back(static_cast<std::int16_t>(envelope * amplitude * 32767 * wave / 1.3));
    }
}

void silence(std::vector<std::int16_t>& samples, int ms) {
    samples.insert(samples.end(), kRate * ms / 1000, 0);
}

void put32(std::FILE* f, std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void put16(std::FILE* f, std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);
    put16(f, 1);
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, bytes);
    for (std::int16_t s : samples) put16(f, static_cast<std::uint16_t>(s));
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<std::int16_t> wrong;
    tone(wrong, 392, 110, 0.45);
    silence(wrong, 30);
    tone(wrong, 262, 220, 0.45);
    std::vector<std::int16_t> right;
    tone(right, 523, 90, 0.35);
    silence(right, 20);
    tone(right, 784, 160, 0.35);
    std::vector<std::int16_t> cue;
    tone(cue, 880, 150, 0.4);
    std::vector<std::int16_t> blank;
    silence(blank, 500);
    return writeWav(folder + "/wrong.wav", wrong) && writeWav(folder + "/right.wav", right) &&
                   writeWav(folder + "/do.wav", cue) && writeWav(folder + "/blank.wav", blank)
               ? 0
               : 1;
}
