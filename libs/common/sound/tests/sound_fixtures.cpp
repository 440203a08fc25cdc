/*
 * Builds the sound files the tests feed in and reads back what the tested code wrote. Tones go out
 * and WAV facts come in through the same CWaveFile class, while libraries are assembled byte by
 * byte as 96-byte index records plus data files. Scrambling is borrowed from the sound code
 * itself, so the fixtures follow its format. The functions share no state, and the writers create
 * the folders they need.
 */
#include "sound_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "sound/scramble.h"
#include "wave/wave_file.h"

namespace cvn::sound::test {

void writeToneWav(const std::filesystem::path& path, int rate, int bits, int channels, int ms, double hz) {
    std::filesystem::create_directories(path.parent_path());
    cvn::wave::CWaveFile wav;
    wav.SetFormat(rate, bits, channels, path.string());
    if (wav.Create() != 1) throw std::runtime_error("cannot create " + path.string());
    // Integer division drops a partial frame: 150 ms at 22050 Hz gives 3307 frames, not 3307.5.
    long frames = static_cast<long>(rate) * ms / 1000;
    std::vector<unsigned char> bytes;
    for (long i = 0; i < frames; ++i) {
        // Half of full scale, so rounding can never overflow a sample: 16-bit peaks stay near
        // 16384, and 8-bit values, which are unsigned around 128, stay within 64 to 192.
        double v = std::sin(2 * M_PI * hz * double(i) / rate) * 0.5;
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) {
                bytes.push_back(static_cast<unsigned char>(128 + std::lround(v * 127)));
            } else {
                auto s = static_cast<std::int16_t>(std::lround(v * 32767));
                bytes.push_back(static_cast<unsigned char>(s & 0xFF));
                bytes.push_back(static_cast<unsigned char>((s >> 8) & 0xFF));
            }
        }
    }
    wav.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    wav.Close();
}

WavFacts wavFacts(const std::filesystem::path& path) {
    WavFacts f;
    cvn::wave::CWaveFile wav;
    wav.SetFormat(0, 0, 0, path.string());
    // A file that does not open returns the defaults, with ok false and a length of 0, so callers
    // check ok first.
    if (wav.OpenToRead() != 1) return f;
    wav.GetFormatFields(f.bits, f.rate, f.channels);
    f.dataBytes = wav.dataSize();
    f.ms = cvn::wave::byteLenToTimeLen(wav.format(), f.dataBytes);
    f.ok = true;
    return f;
}

std::string readBytes(const std::filesystem::path& path) {
    // A missing file reads as an empty string, the same as an empty one.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {
// Stores the lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
// Sort form of a key: ASCII letters in lower case, cut to the 63 bytes a record can hold. Bytes
// outside A to Z stay as they are.
std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s.substr(0, 63);
}
}  // namespace

void writeLibrary(const std::filesystem::path& index, const std::filesystem::path& dataFolderOrFile,
                  std::vector<LibraryEntry> entries, bool scrambled) {
    std::sort(entries.begin(), entries.end(), [](const LibraryEntry& a, const LibraryEntry& b) {
        return std::strcmp(lowered(a.key).c_str(), lowered(b.key).c_str()) < 0;
    });
    std::map<std::filesystem::path, std::string> data;
    std::string records;
    for (const LibraryEntry& e : entries) {
        std::filesystem::path file = e.dataFile.empty() ? dataFolderOrFile : dataFolderOrFile / e.dataFile;
        // The first use of a file creates an empty string, so its first entry gets offset 0 and a
        // later one starts where the data so far ends.
        std::string& d = data[file];
        auto offset = static_cast<std::int32_t>(d.size());
        auto length = static_cast<std::int32_t>(e.bytes.size());
        d += e.bytes;
        // Byte position of this record in the index: 0, 96, 192 and so on. Scrambling depends on
        // it, so the records must not be moved afterwards.
        const std::int64_t position = static_cast<std::int64_t>(records.size());
        if (scrambled) {
            offset = scramble::offsetField(offset, position);
            length = scramble::lengthField(length, position);
        }
        // The zero fill ends both texts with a NUL: at most 63 of 64 key bytes and 15 of 16 file
        // name bytes are copied.
        unsigned char rec[96] = {};
        std::memcpy(rec, e.key.data(), std::min<std::size_t>(e.key.size(), 63));
        put32(rec + 64, static_cast<std::uint32_t>(offset));
        put32(rec + 68, static_cast<std::uint32_t>(length));
        std::memcpy(rec + 72, e.dataFile.data(), std::min<std::size_t>(e.dataFile.size(), 15));
        rec[88] = static_cast<unsigned char>(e.skipMark);
        rec[89] = static_cast<unsigned char>(e.skipMark >> 8);
        put32(rec + 92, e.wav ? 1 : 0);
        records.append(reinterpret_cast<const char*>(rec), 96);
    }
    std::filesystem::create_directories(index.parent_path());
    std::ofstream(index, std::ios::binary) << records;
    for (auto& [file, bytes] : data) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
}

void writeUserRecording(const std::filesystem::path& path, const std::string& mp3Bytes) {
    std::string b = mp3Bytes;
    // Scrambles a copy in place, so the caller can still compare against the plain bytes.
    scramble::userSoundBytes(reinterpret_cast<unsigned char*>(b.data()), b.size(), 0);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << b;
}

}  // namespace cvn::sound::test
