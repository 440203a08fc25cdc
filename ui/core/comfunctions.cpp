/*
 * Small helpers that keep no state between calls. The text and path functions cut at a found
 * position and fall back to the whole text, an empty one or a fixed number when there is none.
 * Questions to the file system go through NativePath first. Both wait functions run the event
 * loop, so other handlers, even the caller's own, can run before they return.
 */
#include "ui/core/comfunctions.h"

#include <algorithm>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "platform/paths.h"
#include "platform/ui/desktop.h"
#include "ui/bindings/library.h"
#include "ui/core/twips.h"

namespace comFunctions {

QString TrimFixedString(const QString& text) {
    const int nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

int InStrLast(const QString& text, const QString& part) {
    // An empty part counts as not found, since lastIndexOf would otherwise match it. For "abcabc"
    // and "bc" the index 4 becomes position 5.
    const int at = part.isEmpty() ? -1 : text.lastIndexOf(part);
    return at < 0 ? -1 : at + 1;
}

int InStrLastOrZero(const QString& text, const QString& part) {
    const int at = InStrLast(text, part);
    return at < 0 ? 0 : at;
}

QString StripExtension(const QString& path) {
    const int dot = path.lastIndexOf('.');
    return dot < 0 ? path : path.left(dot);
}

QString ChangeExtension(const QString& path, const QString& extension) {
    const int dot = path.lastIndexOf('.');
    // The extension is given without its dot: "a.mp3" with "lrc" keeps "a." and gives "a.lrc".
    return dot < 0 ? path + "." + extension : path.left(dot + 1) + extension;
}

namespace {

// Paths come in both spellings: native ones with '/', stored ones with '\\'.
int lastSeparator(const QString& path) {
    // A missing separator gives -1, so the larger index is the last one of either kind, or -1 when
    // the path has neither.
    return std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
}

}  // namespace

QString GetFileNamePart(const QString& path) {
    const int slash = lastSeparator(path);
    return slash < 0 ? path : path.mid(slash + 1);
}

QString GetFolderPart(const QString& path) {
    const int slash = lastSeparator(path);
    // The separator stays on the folder, so this text followed by GetFileNamePart gives the path
    // again.
    return slash < 0 ? QString() : path.left(slash + 1);
}

int SwapRedBlue(int c) {
    // Expects 0 to 0xFFFFFF, where swapping twice restores the colour; 255 becomes 255 * 65536 =
    // 16711680.
    return (c % 256) * 65536 + ((c / 256) % 256) * 256 + c / 65536;
}

int ScaleTwipsX(double designTwips, double twipsPerPixel) {
    return cvn::scaleTwips(designTwips, twipsPerPixel);
}

int ScaleTwipsY(double designTwips, double twipsPerPixel) {
    return ScaleTwipsX(designTwips, twipsPerPixel);
}

void WaitMs(int milliseconds) {
    if (milliseconds <= 0) return;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void CenterForm(QWidget* window) {
    if (!window) return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The area's own left and top are added because a second screen does not start at 0: left
    // 1920, width 1920 and a window of 800 give 2480.
    window->move(area.left() + area.width() / 2 - window->width() / 2,
                 area.top() + area.height() / 2 - window->height() / 2);
}

void EnableLinkLabel(QLabel* label, bool enabled) {
    if (!label) return;
    label->setEnabled(enabled);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, enabled ? QColor(0, 0, 255) : QColor(0x80, 0x80, 0x80));
    label->setPalette(palette);
}

bool OpenWithExplorer(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An address without a scheme fails here too, so "www" names need their http prefix.
    if (scheme != "http" && scheme != "https") return false;
    return platform::ui::openUrl(url);
}

std::filesystem::path NativePath(const QString& suitePath) {
    return platform::paths::fromAnsi(bindings::toAnsi(suitePath));
}

QString NativePathText(const QString& suitePath) {
    return QString::fromStdString(NativePath(suitePath).string());
}

bool FileExists(const QString& suitePath) {
    std::error_code error;
    // The error_code form reports a failed lookup as false instead of throwing.
    return !suitePath.isEmpty() && std::filesystem::exists(NativePath(suitePath), error);
}

}  // namespace comFunctions

namespace vtrmain {

int WaitWithTimer(int milliseconds) {
    // 125 ms is 2.5 and gives 2 ticks, 175 ms is 3.5 and gives 4; 25 ms or less gives 0 and
    // returns without handling events.
    const int ticks = cvn::roundHalfEven(milliseconds / 50.0);
    int counter = 0;
    if (ticks <= 0) return 0;
    QTimer timer;
    timer.setInterval(50);
    // The counter is captured by reference and declared before the timer, so it outlives the
    // connection.
    QObject::connect(&timer, &QTimer::timeout, [&counter] { ++counter; });
    timer.start();
    while (counter < ticks)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    timer.stop();
    return counter;
}

int GetSentenceLen(const std::vector<int>& starts, int count, int fileLength, int index) {
    if (index < 0 || index >= count || index >= static_cast<int>(starts.size())) return 0;
    // The last sentence runs to the end of the medium: starts 0, 3000, 7000 and length 10000 give
    // 3000, 4000, 3000.
    const int next =
        index + 1 < count && index + 1 < static_cast<int>(starts.size()) ? starts[index + 1] : fileLength;
    return next - starts[index];
}

int GetSentenceNoAtPos(const std::vector<int>& starts, int count, int fileLength, int position) {
    count = std::min<int>(count, static_cast<int>(starts.size()));
    // Start plus length is the sentence's end, and the first end at least 2 ms past the position
    // wins. With an end at 3000, position 2998 is still sentence 0 and 2999 already sentence 1.
    // The starts must ascend; a position past the last end falls through to the last sentence.
    for (int i = 0; i < count; ++i)
        if (starts[i] + GetSentenceLen(starts, count, fileLength, i) >= position + 2) return i;
    return count - 1;  // -1 without sentences
}

}  // namespace vtrmain
