// The mixer library over an in-memory capture mixer (CI has no sound card) and,
// for the path without a mixer, over real ALSA.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <alsa/asoundlib.h>

#include <string>
#include <vector>

#include "export_check.h"
#include "library_binding.h"
#include "platform/audio/mixer.h"
#include "platform/ui/messages.h"
#include "qt_core_app.h"

namespace {

using platform::audio::CaptureMixer;

// A card's capture side kept in memory; a change made "elsewhere" reaches the
// handler as the ALSA mixer's poll events would.
class MemoryMixer : public CaptureMixer {
public:
    // Kept apart from the mixer because the library owns and destroys the mixer, while a test must
    // still inspect the card and call its handler. switches and volumes are indexed by element, so
    // they need an entry for each element that has the matching flag.
    struct State {
        std::vector<Element> elements;
        std::vector<bool> switches;
        std::vector<int> volumes;
        std::vector<std::string> sources;
        int selected = 0;
        std::function<void(const Change&)> handler;
    };
    explicit MemoryMixer(State& s) : s_(s) {}
    std::vector<Element> elements() const override { return s_.elements; }
    std::optional<bool> captureSwitch(int e) const override {
        // The flag is tested before the vector is read, so a card without switches can leave
        // switches empty.
        if (!valid(e) || !s_.elements[e].hasSwitch) return std::nullopt;
        return s_.switches[e];
    }
    // Writes made through the library do not call the handler; notices come only when a test calls
    // card.handler itself.
    bool setCaptureSwitch(int e, bool on) override {
        if (!valid(e) || !s_.elements[e].hasSwitch) return false;
        s_.switches[e] = on;
        return true;
    }
    std::optional<int> captureVolume(int e) const override {
        if (!valid(e) || !s_.elements[e].hasVolume) return std::nullopt;
        return s_.volumes[e];
    }
    bool setCaptureVolume(int e, int v) override {
        if (!valid(e) || !s_.elements[e].hasVolume) return false;
        s_.volumes[e] = v;
        return true;
    }
    // Leaving sources empty is what makes the library treat the capture switches as its items.
    std::vector<std::string> sourceItems() const override { return s_.sources; }
    std::optional<int> selectedSource() const override {
        if (s_.sources.empty()) return std::nullopt;
        return s_.selected;
    }
    bool selectSource(int item) override {
        if (item < 0 || item >= static_cast<int>(s_.sources.size())) return false;
        s_.selected = item;
        return true;
    }
    void setChangeHandler(std::function<void(const Change&)> h) override { s_.handler = std::move(h); }

private:
    bool valid(int e) const { return e >= 0 && e < static_cast<int>(s_.elements.size()); }
    State& s_;
};

struct MixerApi {
    // Must stay the first member: the pointers below are initialised in declaration order and look
    // their functions up through it.
    cvn::wave::test::Library lib{"libMIXERvtr.so"};
    template <typename Fn>
    Fn* fn(const char* name) const {
        return lib.fn<Fn>(name);
    }
    int (*load)() = fn<int()>("vcLoadMixer");
    int (*setWindow)(int) = fn<int(int)>("vcSetMixerWindow");
    int (*open)() = fn<int()>("vcOpenMixer");
    int (*destLine)() = fn<int()>("vcGetRecDestLine");
    int (*destCtrl)() = fn<int()>("vcGetRecDestCtrl");
    int (*details)() = fn<int()>("vcInitRecDestCtrlDetails");
    int (*mapLines)() = fn<int()>("vcMapRecSrcLineToSelectionCtrl");
    int (*allNames)() = fn<int()>("vcGetAllRecSrcName");
    int (*name)(int, char*) = fn<int(int, char*)>("vcGetRecordSrcLineName");
    int (*selection)(int*) = fn<int(int*)>("vcGetRecSrcSelection");
    int (*selectOnly)(int) = fn<int(int)>("vcSelectOnlyOneRecordSource");
    int (*setSource)(int, int) = fn<int(int, int)>("vcSetRecordSource");
    int (*volume)(int) = fn<int(int)>("vcGetSoundSrcVolume");
    int (*setVolume)(int, int) = fn<int(int, int)>("vcSetRecordSourceVolume");
    int (*mic)() = fn<int()>("vcGetMicRecLineNo");
    int (*waveOut)() = fn<int()>("vcGetWaveOutMixRecLineNo");
    int (*close)() = fn<int()>("vcCloseMixer");
    // The message parameters are pointer-sized, so the signature uses intptr_t to match the
    // export.
    std::intptr_t (*wndProc)(int, unsigned, std::intptr_t, std::intptr_t) =
        fn<std::intptr_t(int, unsigned, std::intptr_t, std::intptr_t)>("MixerWndProc");

    // The set-up calls in their order; the number of lines mapped.
    int setUp() {
        load();
        // Stops at the first step that fails, since each one relies on those before it. The 0
        // returned then fails the caller's ASSERT_EQ on the line count.
        if (open() != 1 || destLine() <= 0 || destCtrl() != 1 || details() != 1) return 0;
        return mapLines();
    }
};

// Runs the exports against a card in memory and a window that records what reaches it. The window
// lies behind the library's filter, so it sees the posted keys and the messages let through, but
// not those the filter consumes.
class MixerTest : public ::testing::Test {
protected:
    // Posted messages are delivered by the Qt event loop, which needs an application object.
    static void SetUpTestSuite() { cvn::test::coreApp(); }
    void SetUp() override {
        // Each vcOpenMixer gets a fresh MemoryMixer over the same card, so a test can fill in the
        // card after SetUp and before api.setUp().
        platform::audio::setCaptureMixerOpener([this] { return std::make_unique<MemoryMixer>(card); });
        window =
            platform::ui::registerWindow([this](unsigned m, platform::ui::MessageParam w,
                                                platform::ui::MessageParam l) -> platform::ui::MessageResult {
                if (m == platform::ui::kWmKeyUp)
                    keys.push_back(static_cast<int>(w));
                else
                    passed.push_back(m);
                return 0;
            });
        // Comes after registerWindow because the library refuses a window it does not know, and
        // then no filter would be installed.
        api.setWindow(window);
    }
    void TearDown() override {
        // Closing first destroys the library's mixer while the card it refers to still exists. A
        // test that left no mixer open just gets 5 here.
        api.close();
        platform::ui::unregisterWindow(window);
        // The opener holds this fixture's pointer, so it is dropped before the fixture goes.
        platform::audio::setCaptureMixerOpener({});
    }
    // Handling a notice posts a further key message, so several passes leave room for both to
    // arrive.
    static void drain() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    static CaptureMixer::Element element(const char* name, bool hasSwitch, bool hasVolume) {
        return {name, hasSwitch, hasVolume, 2};
    }
    // 64 bytes hold the longest name of 63 and its NUL. A refused item gives "?", which differs
    // from an item with an empty name.
    std::string itemName(int item) {
        char buffer[64] = {};
        return api.name(item, buffer) >= 0 ? buffer : "?";
    }

    MixerApi api;  // first in, last out: the library's code outlives what it handed out
    MemoryMixer::State card;
    platform::ui::WindowHandle window = 0;
    std::vector<int> keys;
    std::vector<unsigned> passed;
};

TEST(MixerExports, LibraryExportsItsFunctions) {
    cvn::test::expectExports(
        "libMIXERvtr.so",
        {"vcLoadMixer", "vcSetMixerWindow", "vcOpenMixer", "vcGetRecDestLine", "vcGetRecDestCtrl",
         "vcInitRecDestCtrlDetails", "vcMapRecSrcLineToSelectionCtrl", "vcGetAllRecSrcName",
         "vcGetRecordSrcLineName", "vcGetRecSrcSelection", "vcSelectOnlyOneRecordSource", "vcSetRecordSource",
         "vcGetSoundSrcVolume", "vcSetRecordSourceVolume", "vcGetMicRecLineNo", "vcGetWaveOutMixRecLineNo",
         "vcCloseMixer", "MixerWndProc"});
}

// F3 reports a changed volume, F4 a changed source.
constexpr int kVkF3 = 0x72;
constexpr int kVkF4 = 0x73;

TEST_F(MixerTest, AnEnumeratedSourceIsChosenOneAtATime) {
    card.sources = {"Mic", "Line", "CD"};
    // Capture has a switch, but the filled sources list wins, so the items are Mic, Line and CD
    // and not the elements.
    card.elements = {element("Capture", true, true), element("Line", false, true),
                     element("Boost", false, false)};
    card.switches = {true, false, false};
    card.volumes = {30000, 1000, 0};
    ASSERT_EQ(api.setUp(), 3);
    EXPECT_EQ(api.allNames(), 3);
    EXPECT_EQ(itemName(2), "CD");
    EXPECT_EQ(api.setSource(2, 0), 1) << "a single-choice source takes the item whatever on says";
    // 48 is the library's limit on items; the export writes one value per item and is not told the
    // size of the array.
    int values[48] = {};
    ASSERT_EQ(api.selection(values), 3);
    EXPECT_EQ(std::vector<int>(values, values + 3), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(card.selected, 2);
    // Lines by name ("Line"), else by index ("Capture" is line 0 -> item 0).
    EXPECT_EQ(api.volume(1), 1000);
    EXPECT_EQ(api.volume(0), 30000);
    EXPECT_EQ(api.volume(2), -1) << "line 2 has no volume";
    EXPECT_EQ(api.mic(), 0);
    // No source name contains "mix", so there is no such item.
    EXPECT_EQ(api.waveOut(), -1);
    char name[64];
    // Only items 0 to 2 exist.
    EXPECT_EQ(api.name(7, name), -1);
}

// With no enumerated sources, and a switch on each element, item numbers and element numbers are
// the same here.
TEST_F(MixerTest, CaptureSwitchesAreChosenSeveralAtATime) {
    card.elements = {element("Front Mic", true, true), element("Line", true, true),
                     element("Stereo Mix", true, false)};
    card.switches = {false, true, false};
    card.volumes = {5, 6, 0};
    ASSERT_EQ(api.setUp(), 3);
    EXPECT_EQ(api.mic(), 0);
    EXPECT_EQ(api.waveOut(), 2);
    EXPECT_EQ(api.setSource(0, 1), 1);
    int values[48] = {};
    api.selection(values);
    // Line was on from the start and stays on: setSource touches only the switch it is given,
    // unlike selectOnly below.
    EXPECT_EQ(std::vector<int>(values, values + 3), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(api.selectOnly(2), 1);
    api.selection(values);
    EXPECT_EQ(std::vector<int>(values, values + 3), (std::vector<int>{0, 0, 1}));
    // Looks at the card itself, to show that the other switches were really written and not just
    // the stored selection.
    EXPECT_EQ(card.switches, (std::vector<bool>{false, false, true}));
    // For this export 0 means success, and the volume is clamped to 65535 before it reaches the
    // card.
    EXPECT_EQ(api.setVolume(1, 70000), 0);
    EXPECT_EQ(card.volumes[1], 65535);
    EXPECT_EQ(api.volume(1), 65535);
    // The 1 is a failed write on an open mixer; a closed mixer would give 5.
    EXPECT_EQ(api.setVolume(2, 10), 1) << "no volume control on that line";
}

TEST_F(MixerTest, ChangesMadeElsewhereReachTheWindow) {
    card.sources = {"Mic", "Line"};
    // Neither element has a switch, so card.switches can stay empty.
    card.elements = {element("Mic", false, true), element("Line", false, true)};
    card.volumes = {100, 200};
    ASSERT_EQ(api.setUp(), 2);
    // Another program turns the line volume up, then picks the line.
    card.volumes[1] = 40000;
    card.handler({CaptureMixer::Change::Volume, 1});
    drain();
    EXPECT_EQ(keys, std::vector<int>{kVkF3});
    // volume answers from the stored copy, so the new value shows that the notice caused a reread.
    EXPECT_EQ(api.volume(1), 40000);
    card.selected = 1;
    card.handler({CaptureMixer::Change::Source});
    drain();
    EXPECT_EQ(keys, (std::vector<int>{kVkF3, kVkF4}));
    int values[48] = {};
    api.selection(values);
    // The selection was not read again by the test's own calls; the notice refreshed it.
    EXPECT_EQ(values[1], 1);
    // Line changes are swallowed; other messages and other mixers' changes go on.
    card.handler({CaptureMixer::Change::Elements});
    // 999 is not the current mixer handle, so the filter lets this control change through to the
    // window.
    platform::ui::postMessage(window, 0x3D1, 999, 1);
    platform::ui::postMessage(window, 0x1234);
    drain();
    // The line change 0x3D0 posted for the Elements notice is missing because the filter consumed
    // it.
    EXPECT_EQ(passed, (std::vector<unsigned>{0x3D1, 0x1234}));
    EXPECT_EQ(keys.size(), 2u);
    // A direct call takes the same path: 0x3D0 gives 0 and nothing more reaches the window.
    EXPECT_EQ(api.wndProc(window, 0x3D0, 0, 0), 0);
    EXPECT_EQ(passed.size(), 2u);
}

TEST_F(MixerTest, WithoutAMixerEveryCallFails) {
    // Over real ALSA: no card means no mixer.
    platform::audio::setCaptureMixerOpener({});
    // Starting from -1 asks ALSA for the first card; the value is still -1 afterwards when there
    // is none. On a machine with a card the open could succeed, so the test is skipped.
    int card = -1;
    if (snd_card_next(&card) == 0 && card >= 0) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(api.open(), 0);
    EXPECT_EQ(api.destLine(), 0);
    EXPECT_EQ(api.destCtrl(), 0);
    EXPECT_EQ(api.details(), 0);
    EXPECT_EQ(api.mapLines(), 0);
    EXPECT_EQ(api.allNames(), -1);
    int values[48] = {};
    EXPECT_EQ(api.selection(values), -1);
    EXPECT_EQ(api.selectOnly(0), 0);
    EXPECT_EQ(api.setSource(0, 1), 0);
    // 5 tells a missing mixer apart from the 1 of a failed write.
    EXPECT_EQ(api.setVolume(0, 100), 5);
    EXPECT_EQ(api.mic(), -1);
    EXPECT_EQ(api.waveOut(), -1);
    EXPECT_EQ(api.close(), 5);
}

}  // namespace
