/*
 * Gives the dialogs text tests, web address and help opening, key state, and waiting that keeps
 * the user interface alive. Texts arrive as ANSI and are turned into QString before they reach the
 * platform layer. The waiting rests on one clock: NowFileTime gives a start stamp, ElapsedMs
 * measures from it, and WaitPumping repeats both until the time has passed.
 */
#include "shared_services.h"

#include <strings.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <cstdio>
#include <thread>

#include "ansi_text.h"
#include "platform/help/help.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"

namespace lexpad {
namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr double kFileTimeEpochOffset = 11644473600.0 * 1e7;

}  // namespace

// Tests characters, not the form of a number: "12.5", "1.2.3" and an empty text pass, "-5" and
// "1e3" fail.
bool IsNumberText(const std::string& text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.')) return false;
    return true;
}

std::string IntToText(std::int32_t value) {
    return std::to_string(value);
}

int OpenUrl(const std::string& address) {
    // The address goes to the desktop's handler as one argument; no command
    // line is built from the handler's registration.
    const QUrl url = QUrl::fromUserInput(fromAnsi(address));
    return platform::ui::openUrl(url) ? 0 : -1;
}

void ShowMessageText(const std::string& text) {
    platform::ui::messageBox(fromAnsi(text));
}

void CallHtmlHelp(std::int32_t, const std::string& file, int, int) {
    platform::help::showHelp(fromAnsi(file));
}

int PumpOneMessage() {
    // Without an application object there is no queue to work on, so the call does nothing and
    // still returns 0.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    return 0;
}

int PumpOneMessageTranslated() {
    return PumpOneMessage();
}

double NowFileTime() {
    const auto sinceUnix = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds divided by 100 give 100 ns units, and the offset moves the origin from 1970 to
    // 1601. Values near 1.3e17 exceed the exact whole numbers of a double and come in steps of 16
    // units, 1.6 microseconds, which is fine for milliseconds.
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceUnix).count() /
                               100) +
           kFileTimeEpochOffset;
}

std::int64_t ElapsedMs(double start) {
    // 10000 units of 100 ns make one millisecond; the fraction is cut off.
    return static_cast<std::int64_t>((NowFileTime() - start) / 10000.0);
}

std::int64_t WaitPumping(std::int64_t ms) {
    const double start = NowFileTime();
    std::int64_t elapsed = ElapsedMs(start);
    // The clock is read again after each wait, so a short one is made up: with ms 100 and 99
    // elapsed, another round of 1 ms follows. With ms 0 or less the loop is skipped and no events
    // are handled.
    while (elapsed < ms) {
        const int rest = static_cast<int>(ms - elapsed);
        if (QCoreApplication::instance()) {
            // A local event loop until the timer fires: handlers, timers and a
            // close run meanwhile, and the core is not kept busy.
            QEventLoop loop;
            QTimer::singleShot(rest, Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(rest));
        }
        elapsed = ElapsedMs(start);
    }
    return elapsed;
}

bool IsCtrlDown() {
    return platform::ui::isCtrlPressed();
}
bool IsAltDown() {
    return platform::ui::isAltPressed();
}

std::string EnsureExtension(const std::string& path, const std::string& extension) {
    // Compares the last four characters without regard to case, so "a.TXT" with ".txt" comes back
    // unchanged. An extension of another length is appended without a test.
    if (path.size() >= 4 && extension.size() == 4 &&
        strcasecmp(path.c_str() + path.size() - 4, extension.c_str()) == 0)
        return path;
    return path + extension;
}

std::string StripTrailingBackslash(const std::string& path) {
    if (!path.empty() && path.back() == '\\') return path.substr(0, path.size() - 1);
    return path;
}

}  // namespace lexpad
