#include "ui/skin/pressshift.h"

void PressShift::press(platform::ui::SkinImage* image, QPoint offset) {
    if (!image) return;
    release(image_);
    image_ = image;
    from_ = image->pos();
    to_ = from_ + offset;
    image->move(to_);
}

void PressShift::release(platform::ui::SkinImage* image) {
    if (!image || image != image_) return;
    // A layout pass during the press has already put the button in its place.
    if (image->pos() == to_) image->move(from_);
    image_ = nullptr;
}
