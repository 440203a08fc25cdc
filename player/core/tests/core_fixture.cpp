/*
 * Makes spoken test media once per program and drives a player core over them. The same speech is
 * written as WAV and MP3 and its sentence spans are kept; breaks() turns the spans into starts,
 * which open() puts into the shared player state before the core takes its copy. Tests then move
 * the manual clock with runUntil().
 */
#include "core_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "media_fixtures.h"
#include "qt_app.h"

namespace player::test {

std::vector<int> SpokenMedium::breaks() const {
    std::vector<int> starts{0};
    // The loop skips the first span because that sentence starts at 0 wherever its speech begins.
    // A later span starting at 2000 gives 1850.
    for (std::size_t i = 1; i < spans.size(); ++i) starts.push_back(spans[i].first - 150);
    return starts;
}

const SpokenMedium& spokenMedium() {
    static const SpokenMedium medium = [] {
        namespace fs = std::filesystem;
        std::string folder = (fs::temp_directory_path() / "cvn-spoken-XXXXXX").string();
        if (!::mkdtemp(folder.data())) ADD_FAILURE() << "mkdtemp";
        // The exit handler's lambda captures nothing, so it needs a static copy of the path.
        // Constructing that copy before atexit() means the handler runs before the string is
        // destroyed.
        static const std::string removeAtExit = folder;
        std::atexit([] { fs::remove_all(removeAtExit); });
        const cvn::test::SpokenText text = cvn::test::speakSentences(
            {"Good morning.", "How are you today?", "I am fine.", "Thank you very much."}, 700, 300);
        SpokenMedium m;
        m.wav = QString::fromStdString(folder + "/spoken.wav");
        m.mp3 = QString::fromStdString(folder + "/spoken.mp3");
        cvn::test::writeWav(m.wav.toStdString(), text.pcm);
        cvn::test::writeMp3(m.mp3.toStdString(), text.pcm, 64);
        // The MP3's timeline starts with the span the player adds for its tag and delay.
        const int offset = platform::media::mp3TimelineOffsetMs(m.mp3);
        for (const auto& [start, end] : text.spansMs) m.spans.emplace_back(start + offset, end + offset);
        return m;
    }();
    return medium;
}

bool startApplication() {
    cvn::test::guiApp();
    return true;
}

const PlayerPolicy& CoreRig::defaultPolicy() {
    static const MainWindowPolicy policy;
    return policy;
}

CoreRig::CoreRig(const PlayerPolicy& policy, ManualClock::Pace pace,
                 const platform::media::MediaOutputs& outputs)
    : media(outputs), clock(pace), core(state, media, clock, view, policy) {
    // With mode 0, stopping an A-B repeat goes on playing; a test that wants this sets it itself.
    state.g_nStopMode = 1;
    core.waveWindow().graphWidth = 600;
    core.waveWindow().wholeWidth = 600;
}

bool CoreRig::open(const QString& path, const std::vector<int>& starts) {
    if (!core.SetFileName(path)) return false;
    state.g_nFileLength = core.GetFileLength() - 400;
    if (starts.empty()) {
        state.resetToOneSentence();
    } else {
        state.redimSentenceStarts(static_cast<int>(starts.size()) + 200);
        state.g_nSentenceCount = static_cast<int>(starts.size());
        std::copy(starts.begin(), starts.end(), state.g_anSentenceStart.begin());
    }
    state.g_nCurSentenceNo = 0;
    // Length, count and starts must be in the state by now: the last sentence's end comes from
    // g_nFileLength.
    core.DuplicateSentenceInfo();
    core.FitWindowToMedium();
    core.SetStatus(kStatusIdle);
    core.SetCurSentenceEx(0);
    return true;
}

bool CoreRig::runUntil(const std::function<bool()>& done, int limitMs) {
    return clock.advanceUntil(done, limitMs);
}

}  // namespace player::test
