/*
 * Finds or makes the sound of a text on behalf of callers that hold a numeric handle. The handle
 * selects a searcher in g_centres, which keeps its libraries, voices, sentence rate and speech
 * handle between calls. A caller opens a centre, adds libraries, asks for sounds and closes it;
 * request() packs the C arguments into a SoundRequest, and find() picks the search for its kind.
 * The searches share searchLibraries and speak, and report through the result code which kind of
 * file was written.
 */
#include "sound/sound_centre.h"

#include <cstring>

#include "core/registry_values.h"
#include "core/slot_table.h"
#include "dict/word_tools.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/speech.h"
#include "sound/sound_files.h"
#include "sound/sound_names.h"
#include "sound/tts_file.h"

namespace cvn::sound {
namespace {

hxcomm::SlotTable<CSndSearcher, 19> g_centres;

constexpr int kWordRate = -3;
constexpr int kChineseRate = -2;
constexpr std::size_t kShortNameBytes = 80;  // recordings may be stored under the first 80 bytes
constexpr std::size_t kVoiceNameLimit = 200;

// The learners' recordings of the sibling products, when they are installed.
std::string vocabularyUserFolder() {
    // An empty install path is passed on as empty; adding the subfolder to it would give a
    // relative "usersnd" folder.
    std::string p = GetTamrikInstallPath();
    return p.empty() ? p : p + "usersnd\\";
}
std::string sentenceUserFolder() {
    std::string p = GetPellowInstallPath();
    return p.empty() ? p : p + "usersnd\\";
}

// No path becomes an empty string, which fileExists answers with false, so callers need no
// separate test.
std::string ansiPath(const std::optional<std::filesystem::path>& p) {
    return p ? platform::paths::toAnsi(*p) : std::string();
}

void setUsed(const SoundRequest& r, int value) {
    if (r.usedSpeech) *r.usedSpeech = value;
}

}  // namespace

CSndSearcher* soundCentre(int h) {
    return g_centres.get(h);
}

CSndSearcher::CSndSearcher(int speech, int bits, int rate, int channels, int voiceRate)
    : speechWanted_(speech), bits_(bits), rate_(rate), channels_(channels), sentenceRate_(voiceRate) {
    // The speech engine is started just for centres that want it. A handle of 0 or below counts as
    // no speech, both in speechUsable and in the destructor.
    if (speechWanted_) speechReported_ = speechHandle_ = platform::speech::vcInitTts();
}

CSndSearcher::~CSndSearcher() {
    for (auto& list : libraries_)
        for (auto& lib : list) lib->Close();
    if (speechHandle_ > 0) platform::speech::vcUnInitTts(speechHandle_);
}

// The kind is an index into the four library lists, so it is checked before use. Libraries of one
// kind are searched in the order they were added, and one that fails to open is dropped without
// changing the list.
int CSndSearcher::addLibrary(std::string_view indexPath, std::string_view dataPath, int kind, int skip) {
    if (kind < 0 || kind > 3) return -1;
    auto lib = std::make_unique<CSndDict>();
    if (lib->Open(indexPath, dataPath, skip) != 1) return -1;
    libraries_[static_cast<std::size_t>(kind)].push_back(std::move(lib));
    return 1;
}

// The last two places an English text is looked for: the libraries under its key,
// then speech of the text itself.
int CSndSearcher::librariesThenSpeech(int kind, std::string_view key, std::string_view text, int rate,
                                      const SoundRequest& r) {
    int answer = searchLibraries(kind, key, r);
    if (answer != kAbsent) {
        setUsed(r, 0);
        return answer;
    }
    // When speech cannot be used either, usedSpeech keeps the value the caller gave it.
    if (!speechUsable(r)) return kAbsent;
    // Set before speaking, so it reads 1 even when speak then fails.
    setUsed(r, 1);
    if (r.onlyAsk) return kWroteWav;
    return speak(text, false, rate, r);
}

int CSndSearcher::searchLibraries(int kind, std::string_view key, const SoundRequest& r) {
    // Index records of words and sentences hold scrambled offsets and lengths; those of the other
    // two kinds are read as they are.
    const bool scrambled = kind == kWord || kind == kSentence;
    for (auto& lib : libraries_[static_cast<std::size_t>(kind)]) {
        int answer = lib->Extract(key, r.outBase, r.toWav, scrambled, r.onlyAsk);
        if (answer != kAbsent) return answer;
    }
    return kAbsent;
}

int CSndSearcher::speak(std::string_view text, bool chinese, int rate, const SoundRequest& r) {
    const std::u16string& voice = chinese ? chineseVoice_ : englishVoice_;
    // English and Chinese share one speech handle, so voice and rate are set again before each
    // text; otherwise the previous text's settings would still apply.
    platform::speech::vcTtsSetCharacter(speechHandle_, voice.c_str());
    platform::speech::vcTtsSetRate(speechHandle_, rate);
    std::string target = r.outBase + ".wav";
    // Speech comes out as a WAV whatever toWav says. The text is copied into a std::string because
    // a string_view need not end in a NUL.
    return vcTtsSpeakToFileAnsi(speechHandle_, std::string(text).c_str(), target.c_str(), rate_, channels_,
                                bits_, chinese ? 1 : 0) == 1
               ? kWroteWav
               : kAbsent;
}

int CSndSearcher::find(const SoundRequest& r) {
    switch (r.kind) {
        case kWord:
            return findWord(r);
        case kWordMeaning:
            return findWordMeaning(r);
        case kSentence:
            return findSentence(r);
        case kPair:
            return findPair(r);
        default:
            return kAbsent;
    }
}

int CSndSearcher::findWord(const SoundRequest& r) {
    const std::string word(r.text);
    // userFolderGiven keeps a null folder apart from an empty one: null selects the sibling
    // product's folder, while an empty string is used as given.
    const std::string u = r.userFolderGiven ? r.userFolder : vocabularyUserFolder();
    // The order of this list is the order of preference: the plain folder is tried before the
    // letter folder, with WAV first in the plain one and MP3 first in the letter one.
    std::vector<std::string> candidates = {ansiPath(fileInFolder(u, word, ".wav")),
                                           ansiPath(fileInFolder(u, word, ".mp3"))};
    // Recordings may be sorted into a folder per first letter.
    if (auto letter = safeFileName(word.substr(0, 1)); letter && !word.empty()) {
        std::string sub = u + *letter + "\\";
        candidates.push_back(ansiPath(fileInFolder(sub, word, ".mp3")));
        candidates.push_back(ansiPath(fileInFolder(sub, word, ".wav")));
    }
    for (const std::string& found : candidates) {
        if (!fileExists(found)) continue;
        setUsed(r, 0);
        if (r.onlyAsk) return kWroteWav;
        bool isMp3 = found.find(".mp3") != std::string::npos;
        // An MP3 is converted when a WAV is wanted, but a WAV is copied as a WAV even when toWav
        // is false, so the caller must go by the result code to know the extension.
        if (isMp3 && r.toWav) {
            if (convertMp3ToWav(found, r.outBase + ".wav")) return kWroteWav;
        } else if (isMp3) {
            if (copyFile(found, r.outBase + ".mp3")) return kWroteMp3;
        } else if (copyFile(found, r.outBase + ".wav")) {
            return kWroteWav;
        }
        break;  // a recording that cannot be delivered: try the libraries
    }
    // Words are spoken at their own fixed rate; the rate set on the centre applies to sentences.
    return librariesThenSpeech(kWord, word, word, kWordRate, r);
}

int CSndSearcher::findWordMeaning(const SoundRequest& r) {
    // The first byte 1 or 2 splits the text and also sets the order of the search. For "bank",
    // byte 1, "shore", sep is 4, the word is "bank" and the meaning "shore"; the word is the
    // library key and the meaning is what gets spoken.
    std::size_t sep = r.text.find_first_of(std::string_view("\x01\x02", 2));
    // Without a separator there is no meaning to speak, so the whole text is the key and the
    // libraries alone can answer.
    if (sep == std::string_view::npos) {
        int answer = searchLibraries(kWordMeaning, r.text, r);
        setUsed(r, 0);
        return answer;
    }
    const std::string_view word = r.text.substr(0, sep);
    const std::string meaning(r.text.substr(sep + 1));
    if (r.text[sep] == kLibrariesFirst) {
        int answer = searchLibraries(kWordMeaning, word, r);
        if (answer != kAbsent) {
            setUsed(r, 0);
            return answer;
        }
    }
    if (!speechUsable(r)) return kAbsent;
    if (r.onlyAsk) {
        setUsed(r, 1);
        return kWroteWav;
    }
    // The converted text must fit in the meaning's own length plus a NUL, since the call is given
    // no buffer size. The resize after it drops the unused zero bytes.
    std::string speakable(meaning.size() + 1, '\0');
    vcGetTtsChinesStr(meaning.c_str(), speakable.data());
    speakable.resize(std::strlen(speakable.c_str()));
    // Unlike librariesThenSpeech, this sets usedSpeech to 1 after speaking has worked, because a
    // failure still falls back to the libraries and then reports 0.
    if (speak(speakable, true, kChineseRate, r) == kWroteWav) {
        setUsed(r, 1);
        return kWroteWav;
    }
    int answer = searchLibraries(kWordMeaning, word, r);
    setUsed(r, 0);
    return answer;
}

int CSndSearcher::findSentence(const SoundRequest& r) {
    const std::string form = fileNameForm(r.text);
    const std::string shortForm = form.substr(0, platform::codepage::cutPoint(form, kShortNameBytes));
    const std::string u = r.userFolderGiven ? r.userFolder : sentenceUserFolder();
    // Looks for one extension under the full name, then under the shortened one. As the callers
    // below go extension by extension, a .usm under the short name wins over a .wav under the full
    // name.
    auto firstExisting = [&](std::string_view ext) {
        for (const std::string& name : {form, shortForm}) {
            std::string p = ansiPath(fileInFolder(u, name, ext));
            if (fileExists(p)) return p;
        }
        return std::string();
    };
    // With no folder there are no recordings to try, and the search goes straight to the
    // libraries.
    if (!u.empty()) {
        if (std::string usm = firstExisting(".usm"); !usm.empty()) {
            setUsed(r, 0);
            if (r.onlyAsk) return kWroteMp3;
            if (r.toWav) {
                // Unscrambled into our own temporary folder, never beside the recordings.
                std::string temp = temporaryFile("tmpusmmp3", ".mp3");
                // The conversion reads from a file, so the unscrambled MP3 is written out first;
                // it is removed again whether or not the conversion worked.
                bool ok = UnscrambleUserSound(usm, temp) == 1 && convertMp3ToWav(temp, r.outBase + ".wav");
                removeFile(temp);
                if (ok) return kWroteWav;
            } else if (UnscrambleUserSound(usm, r.outBase + ".mp3") == 1) {
                return kWroteMp3;
            }
        } else if (std::string wav = firstExisting(".wav"); !wav.empty()) {
            setUsed(r, 0);
            if (r.onlyAsk) return kWroteWav;
            if (copyFile(wav, r.outBase + ".wav")) return kWroteWav;
        } else if (std::string mp3 = firstExisting(".mp3"); !mp3.empty()) {
            setUsed(r, 0);
            if (r.onlyAsk) return kWroteMp3;
            if (r.toWav ? convertMp3ToWav(mp3, r.outBase + ".wav") : copyFile(mp3, r.outBase + ".mp3"))
                return r.toWav ? kWroteWav : kWroteMp3;
        }
    }
    // A recording that was found but could not be delivered also ends up here. The libraries are
    // searched by the file-name form, while speech gets the sentence as it was passed in.
    return librariesThenSpeech(kSentence, form, r.text, sentenceRate_, r);
}

int CSndSearcher::findPair(const SoundRequest& r) {
    // The text is the English, a NUL, then the Chinese.
    const std::string_view english = r.text.substr(0, r.text.find('\0'));
    // Without a NUL the English takes up the whole text, the sizes are equal and the Chinese stays
    // empty, which avoids a substr past the end.
    const std::string_view chinese =
        english.size() < r.text.size() ? r.text.substr(english.size() + 1) : std::string_view();
    if (!english.empty()) {
        int answer = searchLibraries(kPair, fileNameForm(english), r);
        if (answer != kAbsent) {
            setUsed(r, 0);
            return answer;
        }
    }
    // The English half serves as a library key and is not spoken; speech reads the Chinese half.
    if (chinese.empty() || !speechUsable(r)) return kAbsent;
    setUsed(r, 1);
    if (r.onlyAsk) return kWroteWav;
    return speak(chinese, true, kChineseRate, r);
}

}  // namespace cvn::sound

using namespace cvn::sound;

namespace {

int request(int h, const char* text, int kind, const char* outBase, int toWav, int allowSpeech,
            int* usedSpeech, const char* userFolder, bool onlyAsk) {
    CSndSearcher* centre = soundCentre(h);
    // A missing outBase is accepted when the caller merely asks, since nothing is written then.
    if (!centre || !text || (!outBase && !onlyAsk)) return kAbsent;
    SoundRequest r;
    std::string_view t(text);
    // Kind 3 needs two terminated strings back to back, because the second is read from just
    // behind the first one's NUL. "Hi" and "abc" give a view of 2 + 1 + 3 = 6 bytes with the NUL
    // inside, which findPair splits again.
    if (kind == kPair) {
        // English NUL Chinese NUL: the Chinese half follows the first terminator.
        std::string_view chinese(text + t.size() + 1);
        t = std::string_view(text, t.size() + 1 + chinese.size());
    }
    // The view points into the caller's buffer, which is enough because find finishes before this
    // function returns.
    r.text = t;
    r.kind = kind;
    r.outBase = outBase ? outBase : "";
    r.toWav = toWav != 0;
    r.allowSpeech = allowSpeech != 0;
    r.usedSpeech = usedSpeech;
    r.userFolderGiven = userFolder != nullptr;
    r.userFolder = userFolder ? userFolder : "";
    r.onlyAsk = onlyAsk;
    return centre->find(r);
}

// Stores the name for speak to apply later; nothing here checks that such a voice exists, so 1
// means that the handle was valid. The name is limited to 199 bytes before it is converted to
// UTF-16.
int setVoice(int h, const char* name, bool chinese) {
    CSndSearcher* centre = soundCentre(h);
    if (!centre) return -1;
    std::string_view n = platform::codepage::fromC(name);
    n = n.substr(0, platform::codepage::cutPoint(n, kVoiceNameLimit - 1));
    std::u16string voice = platform::codepage::ansiToUtf16(n);
    if (chinese)
        centre->setChineseVoice(std::move(voice));
    else
        centre->setEnglishVoice(std::move(voice));
    return 1;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcSndCenter_OpenEx(int speech, int bits, int rate, int channels, int voiceRate) {
    // Tested before the searcher is built, so that speech is not started for a centre that would
    // have no slot.
    if (!g_centres.hasFree()) return -1;
    return g_centres.adopt(std::make_unique<CSndSearcher>(speech, bits, rate, channels, voiceRate));
}

CVN_EXPORT int CVN_STDCALL vcSndCenter_Open(int speech, int bits, int rate, int channels) {
    return vcSndCenter_OpenEx(speech, bits, rate, channels, 0);
}

// Returns the speech handle itself and not a plain 0 or 1; a positive value means that speech can
// be used.
CVN_EXPORT int CVN_STDCALL vcSndCenter_IsTtsAvailable(int h) {
    CSndSearcher* centre = soundCentre(h);
    return centre ? centre->speechHandle() : 0;
}

// Returns the rate just set. It takes effect at the next spoken sentence, as speak passes it to
// the engine each time.
CVN_EXPORT int CVN_STDCALL vcSndCenter_SetTtsVoiceRate(int h, int rate) {
    CSndSearcher* centre = soundCentre(h);
    return centre ? centre->setSentenceRate(rate) : -1;
}

CVN_EXPORT int CVN_STDCALL vcSndCenter_SetTtsVoiceName(int h, const char* name) {
    return setVoice(h, name, false);
}

CVN_EXPORT int CVN_STDCALL vcSndCenter_SetChineseTtsVoiceName(int h, const char* name) {
    return setVoice(h, name, true);
}

CVN_EXPORT int CVN_STDCALL vcSndCenter_AddSndLib(int h, const char* indexPath, const char* dataPath, int kind,
                                                 int skip) {
    CSndSearcher* centre = soundCentre(h);
    if (!centre) return -1;
    // No index path means no library to add, which counts as success.
    if (!indexPath) return 1;
    return centre->addLibrary(indexPath, platform::codepage::fromC(dataPath), kind, skip);
}

CVN_EXPORT int CVN_STDCALL vcSndCenter_GetSndFile(int h, const char* text, int kind, const char* outBase,
                                                  int toWav, int allowSpeech, int* usedSpeech,
                                                  const char* userFolder) {
    return request(h, text, kind, outBase, toWav, allowSpeech, usedSpeech, userFolder, false);
}

CVN_EXPORT int CVN_STDCALL vcSndCenter_CanSpeak(int h, const char* text, int kind, const char* outBase,
                                                int toWav, int allowSpeech, int* usedSpeech,
                                                const char* userFolder) {
    return request(h, text, kind, outBase, toWav, allowSpeech, usedSpeech, userFolder, true);
}

CVN_EXPORT void CVN_STDCALL vcSndCenter_Close(int h) {
    g_centres.release(h);
}

CVN_EXPORT int CVN_STDCALL vcMakeSentenceSndFile(const char* sentence, const char* libraryFolder,
                                                 const char* indexName, const char* outBase, int toWav) {
    // Checked before a centre is opened, so this early return has nothing to close.
    if (!sentence || !libraryFolder || !indexName || !outBase) return -1;
    int centre = vcSndCenter_OpenEx(1, 16, 22050, 1, 0);
    if (centre < 0) return -1;
    const std::string folder(libraryFolder);
    int result = -1;
    // Folder and index name are joined without a separator, so the folder must end in one. The
    // request allows no speech, and its null user folder means that a learner's recording is
    // preferred to the library.
    if (vcSndCenter_AddSndLib(centre, (folder + indexName).c_str(), folder.c_str(), kSentence, 0) == 1)
        result = vcSndCenter_GetSndFile(centre, sentence, kSentence, outBase, toWav, 0, nullptr, nullptr);
    vcSndCenter_Close(centre);
    return result;
}
