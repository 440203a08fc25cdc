/*
 * Turns a script into WAV, timing, MP3 and LRC files, working through integer handles. open takes
 * the settings from the script's header and leaves the script at its first item. makeWaveFile then
 * alternates prepareItem, which fills item_ and collects the item's sounds as small WAV files,
 * with runPattern, which appends those files to output_ in the order of the pattern string.
 * bytesWritten_ serves as the clock for the timing lines. compressWaveToMp3 has to come before
 * adjustLrcFile, which needs the MP3 length it measures. A further makeWaveFile call carries on
 * where the script stands.
 */
#include "sound/mp3_maker.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/slot_table.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "sound/imports.h"
#include "sound/mp3_encode.h"
#include "sound/progress_bar.h"
#include "sound/sound_centre.h"
#include "sound/sound_files.h"

namespace cvn::sound {
namespace {

constexpr int kHeaderLines = 25;
constexpr int kScriptBuffer = 10000;
constexpr double kStepPauseMs = 200;
constexpr std::size_t kCopyBlock = 64 * 1024;
constexpr const char* kItemEnd = "####";

// Owns the open makers. Callers hold only the integer handle, and the exported functions that look
// one up through maker() return -1 when it gives null.
hxcomm::SlotTable<Mp3Maker, 19> g_makers;

Mp3Maker* maker(int h) {
    return g_makers.get(h);
}

// Text that does not start with a number gives 0, so a bad header number passes open; a bad format
// is refused only in makeWaveFile.
int decimal(const std::string& s) {
    return std::atoi(s.c_str());
}

// Cuts four characters whatever they are, so it suits only three-letter extensions: "a.wav" gives
// "a", but "a.flac" would give "a.".
std::string withoutExtension(const std::string& path) {
    return path.size() >= 4 ? path.substr(0, path.size() - 4) : path;
}

void drawStatus(int deviceContext, const std::string& text, bool clear) {
    platform::canvas::Canvas* canvas = deviceContext ? platform::canvas::canvasFor(deviceContext) : nullptr;
    if (!canvas) return;
    canvas->setTransparentBackground(true);
    if (clear) canvas->fillRect(-1, -1, 401, 401, 0xFFFFFF);
    canvas->drawText(2, 2, text);
}

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// Letter sounds and sentence clips were named where file names ignore case
// ("C1.wav" for "c", "Lesson1.MP3" stored as "lesson1.mp3"): the file as it is spelt here.
std::string existingSpelling(const std::string& ansiPath) {
    return platform::paths::toAnsi(platform::paths::findCaseInsensitive(platform::paths::fromAnsi(ansiPath)));
}

// A letter sound: in the letter folder as the script names it (relative to the
// program folder), else, for a relative folder, in the installed resources,
// where the build puts the spoken letters.
std::string letterSound(const std::string& letterFolder, const std::string& file) {
    namespace fs = std::filesystem;
    const std::string named = existingSpelling(letterFolder + file);
    std::error_code error;
    // An absolute folder is taken at its word: its path is returned even if the file is missing,
    // with no search in the resources.
    if (fs::exists(platform::paths::fromAnsi(named), error) ||
        platform::paths::fromAnsi(letterFolder).is_absolute())
        return named;
    for (const fs::path& resources : platform::paths::installedResourceFolders()) {
        const fs::path installed =
            platform::paths::findCaseInsensitive(platform::paths::join(resources, letterFolder + file));
        if (fs::exists(installed, error)) return platform::paths::toAnsi(installed);
    }
    // Nothing was found. The name is still returned, and appendSound passes over a file that does
    // not exist.
    return named;
}

}  // namespace

bool Mp3Maker::readLine(std::string& line) {
    return script_->ReadLineString(line) != -1;
}

bool Mp3Maker::open(const std::string& scriptPath, int soundCentre) {
    script_ = std::make_unique<CLineFile>(scriptPath, kScriptBuffer);
    if (script_->Open(0) != 1) return false;
    centre_ = soundCentre;
    // One slot more than needed, so that the index equals the header line number; slot 0 stays
    // empty.
    std::array<std::string, kHeaderLines + 1> h;
    for (int i = 1; i <= kHeaderLines; ++i)
        if (!readLine(h[static_cast<std::size_t>(i)])) return false;
    letterFolder_ = h[1];
    wordBase_ = h[2];
    meaningBase_ = h[3];
    sentenceBase_ = h[4];
    chineseBase_ = h[5];
    wordUserFolder_ = h[6];
    sentenceUserFolder_ = h[7];
    meaningText_ = h[8] == "RdChnTxtChn";
    noSpeechForWords_ = h[9] == "NoTtsWord";
    meaningSpeechFirst_ = h[10] == "WordChineseTts";
    chineseSentenceSound_ = h[11] == "CSentenceSnd";
    wordTextChinese_ = h[12] == "RdWordTxtChinese";
    sentenceTextChinese_ = h[14] == "RdSentenceTxtChinese";
    sentenceTextEnglish_ = h[15] == "RdSentenceTxtEng";
    sentencePauseMs_ = decimal(h[18]);
    wordUppercase_ = h[20] != "NoWordUppercase";
    // The order in the script is bits, rate, channels, the same as the fields of PcmFormat.
    format_ = PcmFormat{decimal(h[21]), decimal(h[22]), decimal(h[23])};
    bitrate_ = decimal(h[24]);
    pattern_ = h[25];
    return true;
}

std::string Mp3Maker::sentenceSound(const std::string& base, std::size_t n) const {
    return base + "_" + std::to_string(n) + ".wav";
}

std::string Mp3Maker::chineseAt(std::size_t n) const {
    return n < item_.chinese.size() ? item_.chinese[n] : std::string();
}

// Reads one item up to its "####" line. An item cut off by the end of the script, with no such
// line, counts as kEnd and is not used.
Mp3Maker::Prepared Mp3Maker::prepareItem() {
    // These two files have the same names for each item. Without the removal, a failed lookup
    // would leave the previous item's sound to be played under the new word.
    removeFile(wordBase_ + ".wav");
    removeFile(meaningBase_ + ".wav");
    item_ = Item{};
    bool skip = false;
    std::string line;
    auto userFolder = [](const std::string& f) { return f.empty() ? nullptr : f.c_str(); };
    while (readLine(line)) {
        if (line == kItemEnd) return skip ? kSkipped : kReady;
        if (skip || line.size() < 2) continue;
        // The first character selects the kind of line and the second is passed over unread: "A
        // cat" gives the word "cat".
        const std::string text = line.substr(2);
        switch (line[0]) {
            case 'A': {
                item_.word = text;
                int r =
                    vcSndCenter_GetSndFile(centre_, text.c_str(), kWord, wordBase_.c_str(), 1,
                                           noSpeechForWords_ ? 0 : 1, nullptr, userFolder(wordUserFolder_));
                // With speech switched off, a word without a recording drops the whole item. Its
                // remaining lines are still read, so that the script ends up behind the "####".
                if (noSpeechForWords_ && r == -1) skip = true;
                break;
            }
            case 'B': {
                item_.meaning = text;
                // The word is taken from item_, so the A line must come before the B line. The
                // separator between word and meaning tells the lookup which source to try first.
                std::string request =
                    item_.word + (meaningSpeechFirst_ ? kSpeechFirst : kLibrariesFirst) + text;
                vcSndCenter_GetSndFile(centre_, request.c_str(), kWordMeaning, meaningBase_.c_str(), 1, 1,
                                       nullptr, nullptr);
                break;
            }
            case 'D': {
                // The number of sentences so far is the index of the new one. push_back comes only
                // after the sound is fetched, so text n belongs to the file ending in "_n.wav".
                const std::size_t n = item_.english.size();
                const std::string target = sentenceSound(sentenceBase_, n);
                removeFile(target);
                if (text.size() >= 4 && text.ends_with("@@@@")) {
                    // A sentence cut out of its source recording: path, start ms, end ms follow.
                    std::string sentence = text.substr(0, text.size() - 4), source, start, end;
                    readLine(source);
                    readLine(start);
                    readLine(end);
                    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the
                    // whole string is the name.
                    std::string name = source.substr(source.find_last_of("\\/") + 1);
                    // Tried in this order: the path as stored, the bare name, the name in
                    // SndFiles. The first file that exists is used, even if cutting it fails. If
                    // none exists, the target stays missing and the sentence is silent.
                    for (const std::string& stored : {source, name, "SndFiles\\" + name}) {
                        const std::string candidate = existingSpelling(stored);
                        if (!fileExists(candidate)) continue;
                        bool isWav =
                            candidate.size() >= 4 &&
                            platform::codepage::ansiLower(candidate.substr(candidate.size() - 4)) == ".wav";
                        if (isWav)
                            cutWavToWav(candidate, target, decimal(start), decimal(end));
                        else
                            cutMp3ToWav(candidate, target, decimal(start), decimal(end));
                        break;
                    }
                    item_.english.push_back(sentence);
                } else {
                    std::string lookup = text.starts_with("&&&&") ? text.substr(4) : text;
                    vcSndCenter_GetSndFile(centre_, lookup.c_str(), kSentence,
                                           (sentenceBase_ + "_" + std::to_string(n)).c_str(), 1, 1, nullptr,
                                           userFolder(sentenceUserFolder_));
                    item_.english.push_back(text);
                }
                break;
            }
            case 'E': {
                item_.chinese.push_back(text);
                if (item_.english.empty()) break;
                // The translation takes the number of the latest sentence, so its sound pairs with
                // that sentence in a K step. An E line before the first D line keeps its text but
                // gets no sound.
                const std::size_t n = item_.english.size() - 1;
                removeFile(sentenceSound(chineseBase_, n));
                if (!text.empty() && chineseSentenceSound_) {
                    // Two zero-terminated strings in one buffer, sentence first, then translation.
                    // The zero between them has to be appended as a char; as a string literal it
                    // would add nothing.
                    std::string pair = item_.english.back() + '\0' + text + '\0';
                    vcSndCenter_GetSndFile(centre_, pair.c_str(), kPair,
                                           (chineseBase_ + "_" + std::to_string(n)).c_str(), 1, 1, nullptr,
                                           nullptr);
                }
                break;
            }
            default:
                break;
        }
    }
    return kEnd;
}

// Writes the pair of lines that adjustLrcFile reads back: milliseconds, then text. It must run
// before the sound is appended, since the time is the length written so far. At 22050 Hz, mono, 16
// bits, a second is 44100 bytes, so 66150 bytes give 1500.
void Mp3Maker::writeTiming(const std::string& text) {
    long long ms = static_cast<long long>(bytesWritten_ * 1000 /
                                          (static_cast<std::uint64_t>(format_.rate) * format_.frameBytes()));
    if (timing_) {
        timing_->WriteLine(std::to_string(ms));
        timing_->WriteLine(text);
    }
}

void Mp3Maker::appendSound(const std::string& wavPath, std::string text, bool firstStep) {
    // For a text of spaces only, find_first_not_of gives npos; min turns that into the full length
    // and the text becomes empty.
    text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
    // The mark goes on before the test for empty text, so a first step gets a timing line even
    // when it has no text.
    if (firstStep) text = "* " + text;
    // A missing sound leaves no trace: no timing line and no bytes, so the clock does not move.
    if (!fileExists(wavPath)) return;
    wave::CWaveFile source;
    source.SetFormat(0, 0, 0, wavPath);
    if (source.OpenToRead() != 1) return;
    PcmFormat from;
    source.GetFormatFields(from.bits, from.rate, from.channels);
    if (from.bits == 0) return;
    if (!text.empty()) writeTiming(text);
    // The source's last frame is left out, as the suite has always joined its sounds.
    const std::uint64_t frameBytes = static_cast<std::uint64_t>(from.frameBytes());
    std::uint64_t left = source.dataSize() / frameBytes;
    // The count is unsigned, so an empty source must stay at 0 and not wrap: 1000 frames give 999,
    // 0 frames give 0.
    left = left ? left - 1 : 0;
    std::vector<unsigned char> block;
    while (left > 0) {
        // Reads whole frames only, so that no sample is split between two conversions. For 16-bit
        // mono a block is 32768 frames.
        std::uint64_t frames = std::min<std::uint64_t>(left, kCopyBlock / frameBytes);
        block.resize(frames * frameBytes);
        int got = source.Read(block.data(), static_cast<std::uint32_t>(block.size()));
        if (got <= 0) break;
        std::size_t gotFrames = static_cast<std::size_t>(got) / frameBytes;
        std::vector<unsigned char> out = convertPcm(from, format_, block.data(), gotFrames);
        if (!out.empty()) {
            // A failed write does not stop the run. It is remembered in writeFailed_, and
            // makeWaveFile deletes the output at the end.
            if (output_.Write(out.data(), static_cast<std::uint32_t>(out.size())) !=
                static_cast<int>(out.size()))
                writeFailed_ = true;
            bytesWritten_ += out.size();
        }
        left -= std::min<std::uint64_t>(left, gotFrames);
    }
}

// A pause of zero or less writes nothing, not even its text.
void Mp3Maker::appendSilence(double ms, const std::string& text) {
    if (ms <= 0) return;
    if (!text.empty()) writeTiming(text);
    // Rounded down to whole frames before the bytes are counted, which keeps channels and samples
    // aligned. 200 ms at 22050 Hz are 4410 frames, or 8820 bytes in 16-bit mono.
    std::uint64_t frames = static_cast<std::uint64_t>(static_cast<double>(format_.rate) * ms / 1000.0);
    // 8-bit samples are silent at 128, 16-bit ones at 0.
    std::vector<unsigned char> silence(frames * format_.frameBytes(), format_.bits == 8 ? 0x80 : 0);
    if (!silence.empty() && output_.Write(silence.data(), static_cast<std::uint32_t>(silence.size())) !=
                                static_cast<int>(silence.size()))
        writeFailed_ = true;
    bytesWritten_ += silence.size();
}

// n must be a valid index into the sentences, while a missing translation is allowed and counts as
// empty. With the translation alone the text starts with a space, which appendSound removes.
std::string Mp3Maker::sentenceText(std::size_t n) const {
    std::string text = sentenceTextEnglish_ ? item_.english[n] : std::string();
    if (sentenceTextChinese_) text += " " + chineseAt(n);
    return text;
}

// Plays the item by walking the pattern one step at a time. A character that names no step adds
// only the closing pause.
void Mp3Maker::runPattern() {
    // The word steps A, a, B and C are silent when the item has the same word as the one played
    // before it, so several items can give further sentences for one word. Their closing pause
    // remains.
    const bool wordChanged = item_.word != previousWord_;
    for (std::size_t i = 0; i < pattern_.size(); ++i) {
        const bool first = i == 0;
        const char c = pattern_[i];
        if (isNumberChar(c) || c == 'N') {
            // A number is a pause in seconds. In "A2.5D" the digits run from index 1 to 3, giving
            // 2500 ms, and i is left at 3 so that the loop goes on with D. N takes the number
            // after it and shows the meaning during that pause; without a number it adds no pause
            // of its own.
            std::size_t start = c == 'N' ? i + 1 : i, limit = c == 'N' ? 15 : 16, end = start;
            while (end < pattern_.size() && end - start < limit && isNumberChar(pattern_[end])) ++end;
            double seconds = std::atof(pattern_.substr(start, end - start).c_str());
            appendSilence(seconds * 1000, c == 'N' ? item_.meaning : std::string());
            i = end > start ? end - 1 : i;
        } else if ((c == 'A' || c == 'a') && wordChanged) {
            // A and a play the same sound and differ only in the text shown, word or meaning. The
            // setting for both texts overrides that choice.
            std::string text = wordTextChinese_ ? item_.word + "  " + item_.meaning
                               : c == 'A'       ? item_.word
                                                : item_.meaning;
            if (wordUppercase_) text = platform::codepage::ansiUpper(text);
            appendSound(wordBase_ + ".wav", text, first);
        } else if (c == 'B' && wordChanged) {
            appendSound(meaningBase_ + ".wav", meaningText_ ? item_.meaning : std::string(), first);
        } else if (c == 'C' && wordChanged) {
            for (std::size_t k = 0; k < item_.word.size(); ++k) {
                char l = item_.word[k];
                bool letter = (l >= 'a' && l <= 'z') || (l >= 'A' && l <= 'Z');
                // The last letter uses a recording of its own: "cat" plays c1.wav, a1.wav, t2.wav.
                // A character outside A to Z, such as a hyphen, plays blank.wav.
                std::string file = letter
                                       ? std::string(1, l) + (k + 1 == item_.word.size() ? "2.wav" : "1.wav")
                                       : std::string("blank.wav");
                // Every sound of a first step is marked, the letters after the first too.
                appendSound(letterSound(letterFolder_, file), k == 0 && first ? item_.word : std::string(),
                            first);
            }
        } else if (c == 'D' || c == 'M' || c == 'K') {
            // D and M do the same. K adds the translation after each sentence, with a second
            // pause.
            for (std::size_t n = 0; n < item_.english.size(); ++n) {
                appendSound(sentenceSound(sentenceBase_, n), sentenceText(n), first);
                appendSilence(sentencePauseMs_, {});
                if (c == 'K') {
                    appendSound(sentenceSound(chineseBase_, n), chineseAt(n), first);
                    appendSilence(sentencePauseMs_, {});
                }
            }
        } else if (c == 'E') {
            for (std::size_t n = 0; n < item_.chinese.size(); ++n) {
                appendSound(sentenceSound(chineseBase_, n), item_.chinese[n], first);
                appendSilence(sentencePauseMs_, {});
            }
        }
        // Follows each step of the pattern, also one that played nothing and a numbered pause: "2"
        // gives 2200 ms in all.
        appendSilence(kStepPauseMs, {});
    }
}

void Mp3Maker::deleteOutput() {
    removeFile(wavPath_);
    removeFile(withoutExtension(wavPath_) + ".lrt");
}

int Mp3Maker::makeWaveFile(const std::string& wavPath, int itemsPerFile, bool compress, int progressWindow,
                           int deviceContext) {
    // The first item is read before any file is created, so a script that is used up leaves no
    // empty WAV behind.
    Prepared state = prepareItem();
    if (state == kEnd) return 1;
    wavPath_ = wavPath;
    output_.SetFormat(format_.rate, format_.bits, format_.channels, wavPath);
    // The format is tested before Create, so a bad one creates no file. This also keeps the
    // divisors in writeTiming and in the length below from being zero.
    if ((format_.bits != 8 && format_.bits != 16) || (format_.channels != 1 && format_.channels != 2) ||
        format_.rate < 8000 || output_.Create() != 1)
        return -1;
    bytesWritten_ = 0;
    writeFailed_ = false;
    timing_ = std::make_unique<CLineFile>(withoutExtension(wavPath) + ".lrt");
    // Without a timing file the sound is still joined, but the result is counted as a failure
    // after the loop.
    if (timing_->Open(1) != 1) timing_.reset();
    drawStatus(deviceContext,
               "\xD5\xFD\xD4\xDA\xC9\xFA\xB3\xC9\xA3\xBA" + withoutExtension(wavPath) + "......", false);
    progressRange(progressWindow);
    progressPosition(progressWindow, 0);
    // A value that stands for no word yet, so that the first item plays its word steps. It is set
    // for each file, and a new file therefore speaks its first word even if the last file ended
    // with it.
    previousWord_ = "-1-1";

    int consumed = 0, made = 0, lastTenth = 0;
    // Skipped items count towards itemsPerFile, but only played ones count in made and become
    // previousWord_.
    while (consumed < itemsPerFile) {
        if (state == kReady) {
            runPattern();
            ++made;
            previousWord_ = item_.word;
        }
        ++consumed;
        // The bar moves only when another tenth is reached. With 25 items, the third gives 30 / 25
        // = 1 and position 10.
        if (int tenth = consumed * 10 / itemsPerFile; tenth > lastTenth) {
            lastTenth = tenth;
            progressPosition(progressWindow, 10 * tenth);
        }
        // The next item is read only while this file has room. Reading one more would take it from
        // the script and lose it for the next file.
        if (consumed < itemsPerFile && (state = prepareItem()) == kEnd) break;
    }
    progressPosition(progressWindow, 100);
    // Close stands first in the condition so that it runs even after a failed write.
    bool ok = output_.Close() == 0 && !writeFailed_;
    ok = timing_ != nullptr && ok;
    // The timing writer must be gone before deleteOutput removes its file or adjustLrcFile opens
    // it for reading.
    timing_.reset();
    wavLengthMs_ = static_cast<long long>(bytesWritten_ * 1000 /
                                          (static_cast<std::uint64_t>(format_.rate) * format_.frameBytes()));
    if (!ok) {
        deleteOutput();
        return -1;
    }
    // Tested before the deletion below, so the marker keeps the files whatever compress says.
    if (fileExists(platform::paths::toAnsi(platform::paths::programPath(kNoMp3Marker)))) return consumed;
    if (!compress || made == 0) {
        deleteOutput();
        return consumed;
    }
    drawStatus(deviceContext, "\xD5\xFD\xD4\xDA\xBD\xF8\xD0\xD0\xD1\xB9\xCB\xF5......", true);
    // A file that could not be made is a failure, not a count of items.
    if (compressWaveToMp3(progressWindow) < 0 || adjustLrcFile() != 1) return -1;
    return consumed;
}

// Works on the WAV of the last makeWaveFile call and returns the length of the MP3 in
// milliseconds, or -1 on failure. The WAV is removed only after the encoder has succeeded.
int Mp3Maker::compressWaveToMp3(int progressWindow) {
    if (wavPath_.empty()) return -1;
    const std::string mp3 = withoutExtension(wavPath_) + ".mp3";
    if (vcEncodeWavToMp3ShowProgress(wavPath_.c_str(), mp3.c_str(), bitrate_, progressWindow) != 1) return -1;
    if (!fileExists(platform::paths::toAnsi(platform::paths::programPath(kNoMp3Marker))))
        removeFile(wavPath_);
    mp3LengthMs_ = vcGetMp3FileLengthInTime(mp3.c_str());
    return static_cast<int>(mp3LengthMs_);
}

namespace {

// The LRC time of a timing line: the time stretched to the MP3. The maker wrote
// the line itself, but a damaged file may hold anything: a line that is no number
// gives the text without a time (as -1 does), and a time before the start or past
// the end of the sound is held at the start or the end.
int lrcTimeOf(const std::string& timeLine, double ratio, long long soundMs) {
    const char* begin = timeLine.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would be mistaken for
    // a new one.
    errno = 0;
    const long long t = std::strtoll(begin, &end, 10);
    if (end == begin || t == -1) return -1;
    // An unknown MP3 length leaves only the range of int as the upper limit.
    const double last = soundMs > 0 ? static_cast<double>(soundMs) : static_cast<double>(INT_MAX);
    // On overflow t is the smallest or largest long long, so its sign tells which end to hold the
    // time at.
    const double scaled = errno == ERANGE ? (t < 0 ? 0.0 : last) : static_cast<double>(t) * ratio;
    return static_cast<int>(std::clamp(scaled, 0.0, std::min(last, static_cast<double>(INT_MAX))));
}

}  // namespace

// Needs the lengths from makeWaveFile and compressWaveToMp3. If the WAV lasts 64000 ms and the MP3
// 64500, the ratio is 1.0078125 and a line at 32000 moves to 32250. If either length is unknown,
// the times stay as they are.
int Mp3Maker::adjustLrcFile() {
    if (wavPath_.empty()) return -1;
    const std::string timingPath = withoutExtension(wavPath_) + ".lrt";
    CLineFile timing(timingPath);
    if (timing.Open(0) != 1) return -1;
    // Times were taken on the WAV; the MP3 may be a little longer (encoder
    // padding), so they are stretched by the ratio of the two lengths.
    double ratio = wavLengthMs_ > 0 && mp3LengthMs_ > 0 ? double(mp3LengthMs_) / double(wavLengthMs_) : 1.0;
    const std::filesystem::path lrcPath = platform::paths::fromAnsi(withoutExtension(wavPath_) + ".lrc");
    // The lyrics are written under a temporary name and moved into place once complete, so a
    // failure does not leave a half-written LRC file.
    const std::filesystem::path temp = platform::files::temporaryBeside(lrcPath);
    CLineFile lrc(platform::paths::toAnsi(temp));
    if (temp.empty() || lrc.Open(1) != 1) return -1;
    std::string timeLine, text;
    bool ok = true;
    // Lines are read in pairs, and a time without a text at the end is dropped. ok stands last so
    // that writing goes on after a failed line while the failure is kept.
    while (timing.ReadLineString(timeLine) != -1 && timing.ReadLineString(text) != -1)
        ok = lrc.WriteLrcLine(lrcTimeOf(timeLine, ratio, mp3LengthMs_), text) == 0 && ok;
    // Both files are closed before the one is moved and the other removed.
    timing.Close();
    lrc.Close();
    if (!ok || !platform::files::replace(temp, lrcPath)) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return -1;
    }
    // Removed only after success: a failed call can be repeated, but a second call after a good
    // one has no times to read.
    removeFile(timingPath);
    return 1;
}

}  // namespace cvn::sound

using cvn::sound::Mp3Maker;

CVN_EXPORT int CVN_STDCALL vcMp3Maker_Open(const char* scriptPath, int soundCentre) {
    // A free slot is looked for before the script is opened. On success the table takes over
    // ownership of the maker.
    if (!scriptPath || !cvn::sound::g_makers.hasFree()) return -1;
    auto m = std::make_unique<Mp3Maker>();
    if (!m->open(scriptPath, soundCentre)) return -1;
    return cvn::sound::g_makers.adopt(std::move(m));
}

CVN_EXPORT int CVN_STDCALL vcMp3Maker_MakeWaveFile(int h, const char* wavPath, int itemsPerFile, int compress,
                                                   int progressWindow, int deviceContext) {
    Mp3Maker* m = cvn::sound::maker(h);
    // itemsPerFile must be positive because the progress calculation divides by it.
    if (!m || !wavPath || itemsPerFile <= 0) return -1;
    return m->makeWaveFile(wavPath, itemsPerFile, compress != 0, progressWindow, deviceContext);
}

CVN_EXPORT int CVN_STDCALL vcMp3Maker_CompressWaveToMp3(int h, int progressWindow, int) {
    Mp3Maker* m = cvn::sound::maker(h);
    return m ? m->compressWaveToMp3(progressWindow) : -1;
}

CVN_EXPORT int CVN_STDCALL vcMp3Maker_AdjustLrcFile(int h) {
    Mp3Maker* m = cvn::sound::maker(h);
    return m ? m->adjustLrcFile() : -1;
}

// The handle must not be used after this call.
CVN_EXPORT void CVN_STDCALL vcMp3Maker_Close(int h) {
    cvn::sound::g_makers.release(h);
}
