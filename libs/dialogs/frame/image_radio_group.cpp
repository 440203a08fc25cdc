/*
 * Moves a selection among images and swaps their pictures as it moves. Add puts an event filter on
 * each image and label; a left press then goes to the press handler if one is set and to Select
 * otherwise, so with a handler the selection changes only when Select or SelectByLabel is called.
 * An image and its label share one index in two vectors of guarded pointers, which turn null when
 * a widget is destroyed first.
 */
#include "image_radio_group.h"

#include <QMouseEvent>

#include "skin_pictures.h"

namespace lexpad {

CImageRadioGroup::CImageRadioGroup(const QString& pictureFolder, const QString& commonFolder)
    : pictureFolder_(pictureFolder), commonFolder_(commonFolder) {}

CImageRadioGroup::~CImageRadioGroup() {
    for (const auto& image : images_)
        if (image) image->removeEventFilter(this);
    for (const auto& label : labels_)
        if (label) label->removeEventFilter(this);
}

void CImageRadioGroup::Add(SkinImage* image, QLabel* label) {
    // Both vectors grow on every call, even for a null argument, so that one index keeps naming
    // one pair.
    images_.emplace_back(image);
    labels_.emplace_back(label);
    if (image) {
        image->installEventFilter(this);
        showState(image, false);
    }
    if (label) label->installEventFilter(this);
}

QString CImageRadioGroup::FindRadioImage(const QString& name, bool selected) const {
    const QString path = findPicture(pictureFolder_ + '/', selected ? name + "-s" : name);
    if (!path.isEmpty()) return path;
    return findPicture(commonFolder_, selected ? "rbSelect-s" : "rbSelect");
}

void CImageRadioGroup::showState(SkinImage* image, bool selected) {
    image->setSelected(selected);
    image->loadPicture(FindRadioImage(image->objectName(), selected));
}

void CImageRadioGroup::Select(SkinImage* image) {
    // Choosing the current image again returns early and does not load its picture a second time.
    if (!image || image == selectedImage_) return;
    if (selectedImage_) showState(selectedImage_, false);
    for (std::size_t i = 0; i < images_.size(); ++i) {
        if (images_[i] != image) continue;
        selected_ = static_cast<int>(i);
        selectedImage_ = image;
        showState(image, true);
        return;
    }
}

void CImageRadioGroup::SelectByLabel(QLabel* label) {
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (label && labels_[i] == label) {
            Select(images_[i]);
            return;
        }
}

bool CImageRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    for (std::size_t i = 0; i < images_.size(); ++i) {
        if (watched != images_[i] && watched != labels_[i]) continue;
        SkinImage* image = images_[i];
        // A label can outlive its image; the press is then left to the label.
        if (!image) return false;
        if (onPress_)
            onPress_(image);
        else
            Select(image);
        // Returning true ends the handling here: the pressed widget itself does not get the event.
        return true;
    }
    return false;
}

}  // namespace lexpad
