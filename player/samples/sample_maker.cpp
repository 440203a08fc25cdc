// Makes the sample lesson's sound "sample_cvn.mp3" at build time: each line of
// the lyric file beside it, spoken by espeak-ng at the line's time, encoded by LAME.
//   cvn_sample_maker <lyric file> <mp3 file>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <vector>

#include "platform/mp3enc.h"
#include "platform/speech.h"

namespace {

// Turns timed text into one buffer of mono 16-bit samples and encodes that buffer as an MP3.
// readLyric gives the lines, main lays the speech of each at its time with silence in the gaps,
// and encode feeds the whole buffer to the encoder chunk by chunk. The buffer only grows, so the
// lines must come in time order to land at their times.
struct Line {
    int ms = 0;
    QString text;
};

// "[mm:ss.xx]text" lines; other lines are left out.
std::vector<Line> readLyric(const QString& path) {
    std::vector<Line> lines;
    QFile file(path);
    // An unreadable file gives an empty list, which main reports as having no timed lines.
    if (!file.open(QIODevice::ReadOnly)) return lines;
    static const QRegularExpression timed(R"(^\[(\d+):(\d+)\.(\d+)\](.*)$)");
    for (const QString& raw : QString::fromUtf8(file.readAll()).split('\n')) {
        const auto match = timed.match(raw.trimmed());
        if (!match.hasMatch()) continue;
        // The fraction is padded on the right to milliseconds: "[01:02.5]" gives 60000 + 2000 +
        // 500 = 62500, while ".05" gives 50. Digits after the third are dropped.
        const int ms = match.captured(1).toInt() * 60000 + match.captured(2).toInt() * 1000 +
                       match.captured(3).leftJustified(3, '0').left(3).toInt();
        lines.push_back({ms, match.captured(4).trimmed()});
    }
    return lines;
}

bool encode(const std::vector<std::int16_t>& pcm, const char* path) {
    using namespace platform::mp3enc;
    EncoderConfig config;
    config.sampleRate = platform::speech::kSampleRate;
    config.mode = kModeMono;
    config.bitrate = 64;
    const ConfigBlock block = packConfig(config);
    unsigned long chunk = 0, size = 0, stream = 0;
    if (KadMp3EncInitStream(block.data(), &chunk, &size, &stream) != kOk) return false;
    std::vector<unsigned char> out(size);
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = true;
    for (std::size_t at = 0; ok && at < pcm.size(); at += chunk) {
        // chunk counts samples, not bytes; the last round passes only what is left.
        unsigned long n = std::min<unsigned long>(chunk, pcm.size() - at), produced = 0;
        ok = KadMp3EncodeChunk(stream, n, pcm.data() + at, out.data(), &produced) == kOk &&
             std::fwrite(out.data(), 1, produced, file) == produced;
    }
    unsigned long produced = 0;
    // Ending the stream can still give out bytes, which belong at the end of the file.
    ok = ok && KadMp3DeinitStream(stream, out.data(), &produced) == kOk &&
         std::fwrite(out.data(), 1, produced, file) == produced;
    // fclose stands first so that the file is closed even after a failure.
    ok = (std::fclose(file) == 0) && ok;
    KadMp3CloseStream(stream);
    // The header goes in by path, so the file has to be closed before.
    return ok && KadMp3WriteVBRHeader(path) == kOk;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cvn_sample_maker <lyric file> <mp3 file>\n");
        return 2;
    }
    const std::vector<Line> lines = readLyric(QString::fromLocal8Bit(argv[1]));
    if (lines.empty()) {
        std::fprintf(stderr, "cvn_sample_maker: no timed lines in %s\n", argv[1]);
        return 1;
    }
    const int handle = platform::speech::vcInitTts();
    if (handle <= 0) {
        std::fprintf(stderr, "cvn_sample_maker: no speech engine\n");
        return 1;
    }
    std::vector<std::int16_t> pcm;
    for (const Line& line : lines) {
        const std::size_t at = static_cast<std::size_t>(line.ms) * platform::speech::kSampleRate / 1000;
        // This pads but never cuts: when earlier speech has already run past this time, the line
        // follows directly after it.
        if (pcm.size() < at) pcm.resize(at, 0);
        // A line without text still counts, as silence up to its time.
        if (line.text.isEmpty()) continue;
        auto spoken = platform::speech::speakToSamples(handle, line.text.toStdString(), false);
        if (spoken) pcm.insert(pcm.end(), spoken->begin(), spoken->end());
    }
    pcm.resize(pcm.size() + platform::speech::kSampleRate, 0);  // a second of silence to end with
    platform::speech::vcUnInitTts(handle);
    if (!encode(pcm, argv[2])) {
        std::fprintf(stderr, "cvn_sample_maker: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
