// The screen as the learner sees it while a window changes: a camera on a thread
// and display connection of its own takes a place of the screen every few
// milliseconds, whatever the window's own thread is doing meanwhile (a window that
// is made again, a page that is read), and the share of a picture's pixels that
// are black or an empty white.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace cvn::test {

class ScreenCamera {
public:
    struct Frame {
        double ms = 0;  // from the camera's start
        QImage picture;
    };

    // Takes place (screen pixels) every intervalMs until stopped, on the display of
    // $DISPLAY; each frame is kept at half its size.
    ScreenCamera(const QRect& place, int intervalMs);
    ~ScreenCamera();
    ScreenCamera(const ScreenCamera&) = delete;
    ScreenCamera& operator=(const ScreenCamera&) = delete;

    // Stops taking frames and hands them over (once); empty when the display could not be reached.
    std::vector<Frame> stop();
    // Saves every frame to $CVN_SHOT_DIR as <name>-NNN.png, when it is set.
    static void save(const std::vector<Frame>& frames, const QString& name);

private:
    void run(QRect place, int intervalMs);

    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<Frame> frames_;
    std::thread thread_;
};

// The share of the pixels of picture (within part, the whole when empty) for which
// is(pixel) holds, and the black and empty white a window must never show.
double share(const QImage& picture, const std::function<bool(QRgb)>& is, QRect part = {});

// The times of the frames in which places (screen pixels; the frames are at half
// size) show 90 % or more of the desktop and so neither window: desktop is a frame
// taken before any window showed, or empty for the virtual display's black root.
std::vector<double> onlyTheDesktopAt(const std::vector<ScreenCamera::Frame>& frames, const QRect& places,
                                     const QImage& desktop = {});

inline bool black(QRgb pixel) {
    return qRed(pixel) < 24 && qGreen(pixel) < 24 && qBlue(pixel) < 24;
}

inline bool white(QRgb pixel) {
    return qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250;
}

}  // namespace cvn::test
