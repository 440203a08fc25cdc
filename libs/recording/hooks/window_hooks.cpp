// Exports of the window hooks: the instance check against the other programs'
// windows, a dropped file turned into a key message, the close box of a window,
// a CD-ROM search, and two calls that keep a value.
#include "qbsupervtr_exports.h"

#include <filesystem>
#include <span>
#include <string>
#include <system_error>

#include "ansi_length.h"
#include "platform/export.h"
#include "platform/paths.h"
#include "platform/removable.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/drops.h"
#include "platform/ui/messagefilters.h"
#include "platform/ui/titles.h"
#include "platform/ui/windowservices.h"

namespace ui = platform::ui;

namespace {

constexpr ui::MessageParam kVkF11 = 0x7A;
constexpr int kClassNoClose = 0x0200;  // the class style without a close box
constexpr std::size_t kDropBufferBytes = 298;

// The path of the last dropped file, whole, as ANSI text.
std::string& dropBuffer() {
    static std::string path;
    return path;
}

// A window title that keeps a program from starting, with the message it gives.
struct Blocker {
    const char* title;
    const char* message;
};

constexpr Blocker kRecorderOpen = {
    "qbvtr-recorder", "您已经启动了“Quenby超级Vantor—录音机”，要关掉它才能启动“Quenby超级Vantor”"};
constexpr Blocker kRecorderBlockers[] = {
    {"qbvtr-player", "您已经启动了“Quenby超级Vantor”，要关掉它才能启动“录音机”"},
    {"Quenby超级Vantor-dov", "您已经启动了“Quenby超级Vantor—dov”，要关掉它才能启动“录音机”"},
};
constexpr Blocker kReviewerBlocker = {"qbvtr-recorder",
                                      "您已经启动了“Quenby超级Vantor—录音机”，要关掉它才能启动“dov”"};

int loadValue = 0;
int debugWindow = 0;

}  // namespace

// 1 when the program (0 the player, 1 the recorder, any other the reviewer) may
// start; otherwise 0 after a message naming the window of this user that is in the way.
CVN_EXPORT int CVN_STDCALL vcCanRun(int program) {
    std::span<const Blocker> blockers;
    if (program == 0)
        blockers = {&kRecorderOpen, 1};
    else if (program == 1)
        blockers = kRecorderBlockers;
    else
        blockers = {&kReviewerBlocker, 1};
    for (const Blocker& blocker : blockers) {
        if (!ui::isTitlePresent(blocker.title)) continue;
        ui::messageBox(QString::fromUtf8(blocker.message), QString::fromUtf8("Quenby超级Vantor"));
        return 0;
    }
    return 1;
}

// Puts a drop handler in front of the window: a drop keeps its first file and
// becomes WM_KEYUP with VK_F11 posted to the window. Returns the window's
// previous procedure (its newest filter, or the window itself), 0 for an unknown window.
CVN_EXPORT int CVN_STDCALL vcSetPlayFormWndProc(int window) {
    if (!ui::isWindow(window)) return 0;
    const ui::FilterId previous = ui::topMessageFilter(window);
    ui::installMessageFilter(window, [window](unsigned m, ui::MessageParam w, ui::MessageParam) {
        if (m != ui::kWmDropFiles) return std::optional<ui::MessageResult>();
        const auto* files = reinterpret_cast<const ui::DroppedFiles*>(w);
        if (files && !files->paths.empty()) {
            dropBuffer() = platform::paths::toAnsi(files->paths.front());
            ui::postMessage(window, ui::kWmKeyUp, kVkF11, 0);
        }
        return std::optional<ui::MessageResult>(0);
    });
    return previous != 0 ? static_cast<int>(previous) : window;
}

// Copies the last dropped path into the caller's buffer (at most 298 bytes and
// its NUL); its length in characters, -1 for a longer path (nothing copied).
CVN_EXPORT int CVN_STDCALL vcGetDragFile(char* buffer) {
    const std::string& path = dropBuffer();
    if (!buffer || path.size() > kDropBufferBytes) return -1;
    path.copy(buffer, path.size());
    buffer[path.size()] = '\0';
    return cvn::recording::ansiLength(path);
}

// Takes the window's close box away (on != 0) or gives it back; the previous class style.
CVN_EXPORT int CVN_STDCALL vcNoClose(int window, int on) {
    const std::optional<bool> hadCloseBox = ui::setCloseBox(window, on == 0);
    if (!hadCloseBox) return 0;
    return *hadCloseBox ? 0 : kClassNoClose;
}

// The drive index (0 for A) of the first removable medium holding the relative path; -1 when none does.
CVN_EXPORT int CVN_STDCALL vcGetCdRomDrive(const char* relativePath) {
    if (!relativePath) return -1;
    const auto folders = platform::removable::mediaFolders();
    for (std::size_t i = 0; i < folders.size(); ++i) {
        std::error_code ec;
        if (std::filesystem::exists(platform::paths::join(folders[i], relativePath), ec))
            return platform::removable::kFirstDrive - 'A' + static_cast<int>(i);
    }
    return -1;
}

CVN_EXPORT int CVN_STDCALL vcLoadQbsupervtr(int value) {
    loadValue = value;
    return value;
}

CVN_EXPORT int CVN_STDCALL vcSetDebugWnd(int value) {
    debugWindow = value;
    return value;
}
