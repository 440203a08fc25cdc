/*
 * Takes pictures of a part of the screen from a background thread and measures pixels in them
 * afterwards. The constructor starts the thread, which grabs, halves and timestamps pictures over
 * its own xcb connection and appends them to the frame list under the mutex. stop() raises the
 * atomic flag, joins the thread and moves the list out. The caller then passes the frames to
 * save() or onlyTheDesktopAt(), which needs share() only when it has no desktop picture.
 */
#include "screen_camera.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>

namespace cvn::test {

namespace {

using Clock = std::chrono::steady_clock;

// The screen's pixels of place at half their size, or a null picture.
QImage takeHalf(xcb_connection_t* x, xcb_window_t root, const QRect& place) {
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        x,
        xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(place.x()),
                      static_cast<int16_t>(place.y()), static_cast<uint16_t>(place.width()),
                      static_cast<uint16_t>(place.height()), ~0u),
        nullptr);
    if (!reply) return {};
    QImage half;
    // A 24-bit screen's pixels come as 32-bit words, as QImage::Format_RGB32 holds them.
    if (reply->depth == 24 && xcb_get_image_data_length(reply) >= place.width() * place.height() * 4) {
        const auto* pixels = reinterpret_cast<const QRgb*>(xcb_get_image_data(reply));
        // Odd sizes round down: a place of 101 by 51 gives 50 by 25, so the reads below stay
        // inside the grabbed pixels.
        half = QImage(place.width() / 2, place.height() / 2, QImage::Format_RGB32);
        for (int y = 0; y < half.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(half.scanLine(y));
            // Rows of 32-bit pixels follow each other without padding: at width 100, row 3 of the
            // half picture starts at pixel 600.
            const QRgb* from = pixels + static_cast<std::ptrdiff_t>(2 * y) * place.width();
            for (int x2 = 0; x2 < half.width(); ++x2) line[x2] = from[2 * x2] | 0xff000000u;
        }
    }
    // The reply owns the memory that pixels points into, so it is freed only after the copy.
    std::free(reply);
    return half;
}

}  // namespace

// thread_ is the last member declared, so the flag, mutex and list exist before run() uses them.
ScreenCamera::ScreenCamera(const QRect& place, int intervalMs)
    : thread_([this, place, intervalMs] { run(place, intervalMs); }) {}

ScreenCamera::~ScreenCamera() {
    stop();
}

void ScreenCamera::run(QRect place, int intervalMs) {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        xcb_disconnect(x);
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    // The X server refuses a grab that reaches outside the screen. A place wholly outside becomes
    // empty and the loop takes nothing.
    place &= QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    const Clock::time_point start = Clock::now();
    for (Clock::time_point next = start; !stopping_ && !place.isEmpty();) {
        QImage picture = takeHalf(x, screen->root, place);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!picture.isNull()) {
            const std::lock_guard<std::mutex> lock(mutex_);
            frames_.push_back({ms, std::move(picture)});
        }
        // Due times advance from the schedule, not from now, so small delays do not add up; when a
        // grab overruns the interval, the next follows without sleeping.
        next += std::chrono::milliseconds(intervalMs);
        std::this_thread::sleep_until(next);
    }
    xcb_disconnect(x);
}

std::vector<ScreenCamera::Frame> ScreenCamera::stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    const std::lock_guard<std::mutex> lock(mutex_);
    // The move leaves the member empty, so the destructor's call after an explicit stop() finds
    // nothing to do.
    return std::move(frames_);
}

void ScreenCamera::save(const std::vector<Frame>& frames, const QString& name) {
    const QString folder = qEnvironmentVariable("CVN_SHOT_DIR");
    if (folder.isEmpty()) return;
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i].picture.save(QString("%1/%2-%3.png").arg(folder, name).arg(i, 3, 10, QChar('0')));
}

double share(const QImage& picture, const std::function<bool(QRgb)>& is, QRect part) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    part = part.isEmpty() ? rgb.rect() : part & rgb.rect();
    if (part.isEmpty()) return 0;
    qint64 count = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = part.left(); x <= part.right(); ++x) count += is(line[x]);
    }
    return static_cast<double>(count) / (static_cast<double>(part.width()) * part.height());
}

std::vector<double> onlyTheDesktopAt(const std::vector<ScreenCamera::Frame>& frames, const QRect& places,
                                     const QImage& desktop) {
    // The halved rectangle is counted from the frame's own corner, so it matches the screen only
    // for a camera whose place starts at 0,0.
    const QRect part(places.x() / 2, places.y() / 2, places.width() / 2, places.height() / 2);
    auto desktopShare = [&](const QImage& frame) {
        if (desktop.isNull()) return share(frame, black, part);
        const QRect r = part & frame.rect() & desktop.rect();
        if (r.isEmpty()) return 1.0;
        qint64 same = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) same += frame.pixel(x, y) == desktop.pixel(x, y);
        return double(same) / (double(r.width()) * r.height());
    };
    std::vector<double> times;
    for (const ScreenCamera::Frame& frame : frames)
        if (desktopShare(frame.picture) >= 0.9) times.push_back(frame.ms);
    return times;
}

}  // namespace cvn::test
