// The recording library's tape exports, bound by name from the built library,
// and the windows a recorder gives them: a hidden callback window, a main
// window counting the per-buffer F4 keys and a level bar.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "library_binding.h"
#include "platform/ui/messages.h"

namespace cvn::recording::test {

// Members are initialised in the order they are declared, so lib has to stay first: every pointer
// below is looked up through it.
struct TapeApi {
    wave::test::Library lib{"libqbsupervtr2013.so"};
    // Fn is a plain function type and the result a pointer to it. The lookup goes by name alone,
    // so a signature that differs from the export still compiles and goes wrong only when called.
    template <typename Fn>
    Fn* fn(const char* name) const {
        return lib.fn<Fn>(name);
    }
    int (*setWndProc)(int, int) = fn<int(int, int)>("vcSetWaveInAndOutWndProc");
    int (*setMainWnd)(int) = fn<int(int)>("vcSetMainWnd");
    int (*setLevelBar)(int) = fn<int(int)>("vcSetRecordingVolumeBarHandle");
    void (*setFormat)(int, int, int) = fn<void(int, int, int)>("vcSetTapeFileFormat");
    void (*getFormat)(int*, int*, int*) = fn<void(int*, int*, int*)>("vcGetFileFormat");
    int (*openInput)(int, int, int) = fn<int(int, int, int)>("vcWaveInOpenForTape");
    int (*pause)() = fn<int()>("vcPauseRecording");
    int (*restart)() = fn<int()>("vcRestartRecording");
    int (*closeInput)() = fn<int()>("vcWaveInCloseForTape");
    int (*newTape)(int, int, int, const char*) = fn<int(int, int, int, const char*)>("vcNewTapeFile");
    int (*appendTape)(const char*) = fn<int(const char*)>("vcAppendTapeFile");
    int (*gotoEnd)() = fn<int()>("vcGotoFileEnd");
    int (*posByTime)(int) = fn<int(int)>("vcSetFilePosByTime");
    int (*posByOffset)(int) = fn<int(int)>("vcSetFilePosByOffset");
    int (*record)() = fn<int()>("vcRecordTape");
    int (*stopRecord)() = fn<int()>("vcStopRecordTape");
    int (*closeTape)(int) = fn<int(int)>("vcCloseWaveFile");
    int (*saveTape)(const char*, const char*) = fn<int(const char*, const char*)>("vcSaveTapeFile");
    int (*deleteTmp)(const char*) = fn<int(const char*)>("vcDeleteTmpRecordFile");
    double (*bufferMs)() = fn<double()>("vcGetRecordBufLenInTime");
    int (*diskSpace)(double) = fn<int(double)>("vcCountDiskSpace");
    int (*timeToOffset)(int) = fn<int(int)>("vcTimeToOffset");
    int (*waveOutOpen)() = fn<int()>("vcWaveOutOpenPlayFile");
    int (*waveOutClose)(int) = fn<int(int)>("vcWaveOutClose");
    int (*waveOutPos)() = fn<int()>("vcGetWfOutTimePos");
    // The two message parameters are pointer-sized, since a message may carry an address in them.
    std::intptr_t (*hidedWndProcIn)(int, unsigned, std::intptr_t, std::intptr_t) =
        fn<std::intptr_t(int, unsigned, std::intptr_t, std::intptr_t)>("HidedWndProcIn");
};

inline constexpr unsigned kMmWimData = 0x3C0;
inline constexpr unsigned kPbmSetRange = 0x0401;
inline constexpr unsigned kPbmSetPos = 0x0402;

// The recorder's three windows, as registered handles that record what reaches them.
struct RecorderWindows {
    // One message as it arrived, kept so that tests can check order and both parameters.
    struct Message {
        unsigned message;
        platform::ui::MessageParam wParam, lParam;
    };
    std::vector<Message> hidden, levels;
    int f4 = 0;
    // Runs inside the main window's handler, so a test can stop recording before the next buffer
    // is handled.
    std::function<void(int)> onF4;  // called with the count after each F4
    platform::ui::WindowHandle hiddenWindow, mainWindow, levelBar;

    // The handlers capture this, so the object must stay at one address while they are registered:
    // do not copy or move it.
    RecorderWindows() {
        using namespace platform::ui;
        hiddenWindow = registerWindow([this](unsigned m, MessageParam w, MessageParam l) -> MessageResult {
            hidden.push_back({m, w, l});
            return 0;
        });
        mainWindow = registerWindow([this](unsigned m, MessageParam w, MessageParam) -> MessageResult {
            // Other keys and other messages to the main window are not counted.
            if (m == kWmKeyUp && w == kVkF4) {
                // Raised before the callback, so onF4 sees 1 for the first buffer.
                ++f4;
                // Calling an empty std::function would throw, and many tests set none.
                if (onF4) onF4(f4);
            }
            return 0;
        });
        levelBar = registerWindow([this](unsigned m, MessageParam w, MessageParam l) -> MessageResult {
            levels.push_back({m, w, l});
            return 0;
        });
    }
    // Unregistering ends the handlers' use of the vectors and the counter before those are
    // destroyed.
    ~RecorderWindows() {
        platform::ui::unregisterWindow(hiddenWindow);
        platform::ui::unregisterWindow(mainWindow);
        platform::ui::unregisterWindow(levelBar);
    }
    // The hidden window receives other messages too, so only those that report a filled buffer
    // count.
    int buffersSeen() const {
        int n = 0;
        for (const Message& m : hidden) n += m.message == kMmWimData;
        return n;
    }
};

}  // namespace cvn::recording::test
