/*
 * Walks a timed script line by line and derives a clip file name from the text of a sentence; that
 * name then drives cutting from an MP3, a look for an existing clip, or a fetch through a sound
 * centre. The three exports share forEachLine and clipName, so a sentence is named the same way in
 * each. The check and the fetch show a sentence they cannot serve in a message box, and the return
 * value is 0 whatever happened.
 */
#include "sound/script_tools.h"

#include <QString>

#include <cstdlib>

#include "core/line_file.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "sound/sound_centre.h"
#include "sound/sound_files.h"
#include "sound/sound_names.h"
#include "wave/punctuation.h"

namespace cvn::sound {
namespace {

constexpr int kScriptBuffer = 1000;
constexpr std::size_t kClipNameBytes = 63;
constexpr std::size_t kMp3PathBytes = 199;
constexpr std::size_t kTimeTagLength = 11;  // "[mm:ss.fff]"

std::string trimmed(std::string s) {
    // On a line of nothing but blanks find_last_not_of gives npos, and npos + 1 is 0, so the whole
    // string is erased.
    s.erase(s.find_last_not_of(" \t\r\n") + 1);
    s.erase(0, std::min(s.size(), s.find_first_not_of(" \t")));
    return s;
}

void showLine(const std::string& line) {
    platform::ui::messageBox(QString::fromStdString(platform::codepage::ansiToUtf8(line)), QString());
}

// Runs fn on every line of the script with its end trimmed (an indented line
// keeps its indent, so it is no time tag); false when it cannot be opened.
template <typename Fn>
bool forEachLine(const char* scriptPath, Fn fn) {
    if (!scriptPath) return false;
    CLineFile script(scriptPath, kScriptBuffer);
    if (script.Open(0) != 1) return false;
    std::string line;
    while (script.ReadLineTrimmedAtEnd(line) != -1) fn(line);
    return true;
}

}  // namespace

std::optional<std::string> clipName(std::string_view sentence) {
    std::string s(sentence);
    s.erase(0, std::min(s.size(), s.find_first_not_of(" \t")));
    std::string form = fileNameForm(wave::NormalizePunctuation(s));
    form.resize(platform::codepage::cutPoint(form, kClipNameBytes));
    return safeFileName(form);
}

}  // namespace cvn::sound

using namespace cvn::sound;

CVN_EXPORT int CVN_STDCALL vcProcessTovScript(const char* scriptPath) {
    struct Pending {
        std::string clip;
        int startMs = 0;
    };
    std::optional<Pending> pending;
    std::string mp3;
    auto cut = [&](int endMs) {
        if (pending && !mp3.empty()) cutMp3ToWav(mp3, pending->clip + ".wav", pending->startMs, endMs);
        pending.reset();
    };
    forEachLine(scriptPath, [&](std::string line) {
        if (line.find("****") != std::string::npos) line.erase(0, std::min<std::size_t>(line.size(), 4));
        if (line.empty()) return;
        if (line[0] == '[') {
            // The length is tested first because the characters at 3 and 10 are read next.
            // "[01:02.500]Hello" passes: "01" gives 60 s and "02.500" gives 2.5 s, so start
            // becomes 62500.
            if (line.size() < kTimeTagLength || line[3] != ':' || line[10] != ']') return;
            double seconds =
                std::atoi(line.substr(1, 2).c_str()) * 60.0 + std::atof(line.substr(4, 6).c_str());
            int start = static_cast<int>(seconds * 1000);
            // A tag also ends the sentence before it, so that clip must be cut before pending is
            // replaced.
            cut(start);
            if (auto name = clipName(line.substr(kTimeTagLength))) pending = Pending{*name, start};
        } else if (line[0] == '$') {
            // The pending clip still belongs to the old MP3, so it is cut, up to that file's end,
            // before mp3 changes.
            cut(-1);
            if (auto sep = line.find("**"); sep != std::string::npos) {
                mp3 = line.substr(sep + 2);
                mp3.resize(platform::codepage::cutPoint(mp3, kMp3PathBytes));
            }
        }
    });
    // No tag follows the last sentence, so its clip runs to the end of the MP3.
    cut(-1);
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcVerifyTovScript(const char* scriptPath) {
    forEachLine(scriptPath, [&](const std::string& raw) {
        std::string line = trimmed(raw);
        auto name = clipName(line);
        if (!name || !fileExists(*name + ".mp3")) showLine(line);
    });
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcGetOldTovSnd(const char* scriptPath) {
    int centre = vcSndCenter_Open(1, 16, 22050, 1);
    if (centre < 0) return 0;
    const std::string index = platform::paths::toAnsi(platform::paths::programPath(kOldSentenceIndex));
    const std::string data = platform::paths::toAnsi(platform::paths::programPath(kOldSentenceData));
    vcSndCenter_AddSndLib(centre, index.c_str(), data.c_str(), kSentence, 0);
    forEachLine(scriptPath, [&](const std::string& raw) {
        std::string line = trimmed(raw);
        if (line.empty() || line[0] == '[' || line[0] == '$' || line.find("&&&") != std::string::npos) return;
        auto name = clipName(line);
        // Speech is not allowed here, so the sound comes from a recording or the old library; the
        // null user folder makes findSentence look among the sibling product's recordings first.
        if (!name || vcSndCenter_GetSndFile(centre, line.c_str(), kSentence, name->c_str(), 0, 0, nullptr,
                                            nullptr) == -1)
            showLine(line);
    });
    vcSndCenter_Close(centre);
    return 0;
}
