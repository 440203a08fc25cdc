// The sound centre: turns a word, a word with its meaning, a sentence or a
// sentence pair into a sound file, trying the learner's recordings, the added
// pronunciation libraries and then speech, in that order.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sound/sound_centre_exports.h"
#include "sound/sound_library.h"

namespace cvn::sound {

enum SndKind { kWord = 0, kWordMeaning = 1, kSentence = 2, kPair = 3 };

// Separator bytes of a kind-1 request: libraries first, or speech first.
inline constexpr char kLibrariesFirst = 1;
inline constexpr char kSpeechFirst = 2;

struct SoundRequest {
    std::string_view text;  // kind 3: English, NUL, Chinese
    int kind = kWord;
    std::string outBase;
    bool toWav = false;
    bool allowSpeech = false;
    int* usedSpeech = nullptr;
    std::string userFolder;  // empty: the sibling product's folder, if any
    bool userFolderGiven = false;
    bool onlyAsk = false;
};

class CSndSearcher {
public:
    CSndSearcher(int speech, int bits, int rate, int channels, int voiceRate);
    ~CSndSearcher();
    CSndSearcher(const CSndSearcher&) = delete;
    CSndSearcher& operator=(const CSndSearcher&) = delete;

    int speechHandle() const { return speechHandle_; }
    int setSentenceRate(int rate) { return sentenceRate_ = rate; }
    void setEnglishVoice(std::u16string name) { englishVoice_ = std::move(name); }
    void setChineseVoice(std::u16string name) { chineseVoice_ = std::move(name); }
    int addLibrary(std::string_view indexPath, std::string_view dataPath, int kind, int skip);
    int find(const SoundRequest& request);

private:
    bool speechUsable(const SoundRequest& r) const { return r.allowSpeech && speechHandle_ > 0; }
    int searchLibraries(int kind, std::string_view key, const SoundRequest& r);
    int librariesThenSpeech(int kind, std::string_view key, std::string_view text, int rate,
                            const SoundRequest& r);
    int speak(std::string_view text, bool chinese, int rate, const SoundRequest& r);
    int findWord(const SoundRequest& r);
    int findWordMeaning(const SoundRequest& r);
    int findSentence(const SoundRequest& r);
    int findPair(const SoundRequest& r);

    int speechWanted_;
    int speechReported_ = 0;
    int bits_, rate_, channels_;
    int sentenceRate_;
    int speechHandle_ = 0;
    std::array<std::vector<std::unique_ptr<CSndDict>>, 4> libraries_;
    std::u16string englishVoice_;
    std::u16string chineseVoice_;
};

// The open centre of a handle, or null for a handle that is not open.
CSndSearcher* soundCentre(int h);

}  // namespace cvn::sound
