// The one-pixel nudge that shows a press on a button without a pressed picture.
// The release undoes exactly that nudge, so a button stays where its window laid it out.
#pragma once

#include <QPoint>
#include <QPointer>

#include "platform/ui/skinimage.h"

class PressShift {
public:
    // Moves image by offset and remembers where it was.
    void press(platform::ui::SkinImage* image, QPoint offset);
    // Puts image back where the press found it, unless the window has moved it since.
    void release(platform::ui::SkinImage* image);

private:
    QPointer<platform::ui::SkinImage> image_;
    QPoint from_;
    QPoint to_;
};
