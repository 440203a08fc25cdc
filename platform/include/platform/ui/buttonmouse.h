// Mouse routing shared by the sets of image buttons: hover on entering, press and
// release with the left button, and a click only when the release is inside.
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

#include <functional>

#include "platform/ui/skinimage.h"

namespace platform::ui {

struct ButtonMouseActions {
    std::function<void(SkinImage*)> enter;
    std::function<void(SkinImage*)> down;
    std::function<void(SkinImage*)> up;
    std::function<void(SkinImage*)> click;
    std::function<void()> clearHover;
};

// Returns true when the event was consumed. hoverOnMove also treats a move as entering.
inline bool routeButtonMouse(SkinImage* image, QEvent* event, const QPointer<SkinImage>& hovered,
                             bool hoverOnMove, const ButtonMouseActions& act) {
    const auto leftButtonOnEnabled = [&] {
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && image->isEnabled();
    };
    switch (event->type()) {
        case QEvent::MouseMove:
            if (hoverOnMove) act.enter(image);
            break;
        case QEvent::Enter:
            act.enter(image);
            break;
        case QEvent::Leave:
            if (image == hovered) act.clearHover();
            break;
        case QEvent::MouseButtonPress:
            if (!leftButtonOnEnabled()) break;
            act.down(image);
            return true;
        case QEvent::MouseButtonRelease: {
            if (!leftButtonOnEnabled()) break;
            const bool inside =
                image->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
            act.up(image);
            if (inside) act.click(image);
            return true;
        }
        default:
            break;
    }
    return false;
}

}  // namespace platform::ui
