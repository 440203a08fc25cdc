#include "platform/media/videosurface.h"

#include <QPainter>
#include <QPointer>

#include <atomic>

#include "mpv_library.h"
#include "platform/media/mediaplayer.h"
#include "player_access.h"

namespace platform::media {

struct VideoSurface::Impl {
    MediaPlayer* player = nullptr;
    mpv_render_context* render = nullptr;
    QImage frame;
    int frames = 0;
    std::atomic<bool> updateQueued{false};
    QPointer<VideoSurface> self;

    static void onUpdate(void* data) {
        auto* impl = static_cast<Impl*>(data);
        if (impl->updateQueued.exchange(true)) return;
        // mpv calls this from its own threads: the frame is drawn on the UI thread.
        QMetaObject::invokeMethod(
            impl->self.data(), [impl] { impl->drawPending(); }, Qt::QueuedConnection);
    }

    void drawPending() {
        updateQueued = false;
        if (!render) return;
        if (!(mpvApi()->mpv_render_context_update(render) & MPV_RENDER_UPDATE_FRAME)) return;
        renderFrame();
    }

    void renderFrame() {
        const QSize size = self->size().expandedTo(QSize(1, 1));
        if (frame.size() != size) {
            frame = QImage(size, QImage::Format_RGB32);
            frame.fill(Qt::black);
        }
        int wh[2] = {size.width(), size.height()};
        std::size_t stride = static_cast<std::size_t>(frame.bytesPerLine());
        // QImage's RGB32 is B, G, R, X in memory on little-endian machines.
        char format[] = "bgr0";
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_SW_SIZE, wh},        {MPV_RENDER_PARAM_SW_FORMAT, format},
            {MPV_RENDER_PARAM_SW_STRIDE, &stride}, {MPV_RENDER_PARAM_SW_POINTER, frame.bits()},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (mpvApi()->mpv_render_context_render(render, params) >= 0) {
            ++frames;
            self->update();
        }
    }

    void connect(mpv_handle* mpv) {
        char apiType[] = MPV_RENDER_API_TYPE_SW;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, apiType},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (mpvApi()->mpv_render_context_create(&render, mpv, params) < 0) {
            render = nullptr;
            return;
        }
        mpvApi()->mpv_render_context_set_update_callback(render, &Impl::onUpdate, this);
    }

    void free() {
        if (render) {
            mpvApi()->mpv_render_context_set_update_callback(render, nullptr, nullptr);
            mpvApi()->mpv_render_context_free(render);
            render = nullptr;
        }
    }
};

VideoSurface::VideoSurface(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>()) {
    d->self = this;
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VideoSurface::~VideoSurface() {
    attach(nullptr);
}

void VideoSurface::attach(MediaPlayer* player) {
    if (d->player) {
        d->free();
        MediaPlayerAccess::setSurface(*d->player, nullptr);
        d->player = nullptr;
    }
    d->frames = 0;
    if (!player) return;
    d->player = player;
    MediaPlayerAccess::setSurface(*player, this);
    // The renderer is made with the player's engine, which opens when first needed.
    MediaPlayerAccess::whenEngineReady(*player, [impl = d.get()](mpv_handle* mpv) { impl->connect(mpv); });
}

MediaPlayer* VideoSurface::player() const {
    return d->player;
}

QImage VideoSurface::lastFrame() const {
    return d->frame;
}

int VideoSurface::framesDrawn() const {
    return d->frames;
}

void VideoSurface::detachFromDestroyedPlayer() {
    d->free();
    d->player = nullptr;
}

void VideoSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (d->frame.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), d->frame);
}

void VideoSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Redraw the current frame at the new size (mpv scales it and keeps the aspect).
    if (d->render) d->renderFrame();
}

}  // namespace platform::media
