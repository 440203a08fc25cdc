// The picture of a MediaPlayer: a plain widget into which mpv's software
// renderer draws each video frame, scaled to fit with its aspect kept. Works
// with any Qt platform (Xvfb, offscreen) since it needs no OpenGL.
#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

#include "platform/export.h"

namespace platform::media {

class MediaPlayer;

class PLATFORM_API VideoSurface : public QWidget {
public:
    explicit VideoSurface(QWidget* parent = nullptr);
    ~VideoSurface() override;

    // Shows the frames of the player (made with the "libmpv" video output); a
    // player with another output shows nothing. attach(nullptr) detaches. A player
    // that is destroyed first detaches itself.
    void attach(MediaPlayer* player);
    MediaPlayer* player() const;

    // The picture last drawn (black before the first frame).
    QImage lastFrame() const;
    // Number of frames drawn since attach (tests).
    int framesDrawn() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class MediaPlayer;
    void detachFromDestroyedPlayer();
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace platform::media
