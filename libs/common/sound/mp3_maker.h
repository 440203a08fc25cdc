// The sentence-sound MP3 maker: reads a script of words with their meanings and
// example sentences, joins their sounds with pauses into WAV files with timing
// files, and turns them into MP3 files with LRC lyrics in step with the sound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/line_file.h"
#include "platform/export.h"
#include "sound/pcm_output.h"
#include "wave/wave_file.h"

CVN_EXPORT int CVN_STDCALL vcMp3Maker_Open(const char* scriptPath, int soundCentre);
CVN_EXPORT int CVN_STDCALL vcMp3Maker_MakeWaveFile(int h, const char* wavPath, int itemsPerFile, int compress,
                                                   int progressWindow, int deviceContext);
CVN_EXPORT int CVN_STDCALL vcMp3Maker_CompressWaveToMp3(int h, int progressWindow, int ignored);
CVN_EXPORT int CVN_STDCALL vcMp3Maker_AdjustLrcFile(int h);
CVN_EXPORT void CVN_STDCALL vcMp3Maker_Close(int h);

namespace cvn::sound {

// Marker file that keeps the WAV and timing file and skips compression (a
// developer's switch), looked for relative to the program folder.
inline constexpr const char* kNoMp3Marker = "tmp\\hxhxnomp3.dat";

class Mp3Maker {
public:
    // Reads the 25 header lines; false when the script cannot be read or is shorter.
    bool open(const std::string& scriptPath, int soundCentre);
    int makeWaveFile(const std::string& wavPath, int itemsPerFile, bool compress, int progressWindow,
                     int deviceContext);
    int compressWaveToMp3(int progressWindow);
    int adjustLrcFile();

private:
    enum Prepared { kEnd = -1, kSkipped = 0, kReady = 1 };
    struct Item {
        std::string word, meaning;
        std::vector<std::string> english, chinese;
    };

    bool readLine(std::string& line);
    Prepared prepareItem();
    void runPattern();
    void appendSound(const std::string& wavPath, std::string text, bool firstStep);
    void appendSilence(double ms, const std::string& text);
    void writeTiming(const std::string& text);
    std::string sentenceSound(const std::string& base, std::size_t n) const;
    std::string sentenceText(std::size_t n) const;
    std::string chineseAt(std::size_t n) const;
    void deleteOutput();

    // Header lines 1 to 7.
    std::string letterFolder_, wordBase_, meaningBase_, sentenceBase_, chineseBase_, wordUserFolder_,
        sentenceUserFolder_;
    bool meaningText_ = false, noSpeechForWords_ = false, meaningSpeechFirst_ = false,
         chineseSentenceSound_ = false, wordTextChinese_ = false, sentenceTextChinese_ = false,
         sentenceTextEnglish_ = false;
    int sentencePauseMs_ = 0;
    bool wordUppercase_ = true;
    PcmFormat format_;
    int bitrate_ = 0;
    std::string pattern_;

    int centre_ = -1;
    std::unique_ptr<CLineFile> script_;
    std::unique_ptr<CLineFile> timing_;
    wave::CWaveFile output_;
    std::string wavPath_;
    long long wavLengthMs_ = 0;
    long long mp3LengthMs_ = 0;
    std::uint64_t bytesWritten_ = 0;
    bool writeFailed_ = false;
    Item item_;
    std::string previousWord_;
};

}  // namespace cvn::sound
