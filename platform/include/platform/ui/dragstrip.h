// Borderless windows are dragged by a strip at their top, chosen by the window's
// title; each window's rule is registered and unregistered on its own, in any order.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

#include "platform/export.h"

class QWidget;

namespace platform::ui {

// The drag strip of a window with this title and client size: the rectangle from
// the client's top-left corner, empty when the title names no strip.
PLATFORM_API QRect captionStrip(const QString& title, int clientWidth, int clientHeight);

// Makes a press of the left button inside the strip move the window. With
// wheelKeys the mouse wheel becomes F11 (away from the user) and F12 key presses.
// Registering again replaces the rule; false for a null window.
PLATFORM_API bool registerDragWindow(QWidget* window, bool wheelKeys = false);
// The same with a strip of its own instead of the title's.
PLATFORM_API bool registerDragWindow(QWidget* window, bool wheelKeys,
                                     std::function<bool(QPoint, QSize)> inStrip);
// Removes the window's rule; a window without a rule is ignored.
PLATFORM_API void unregisterDragWindow(QWidget* window);
PLATFORM_API bool isDragWindow(const QWidget* window);

}  // namespace platform::ui
