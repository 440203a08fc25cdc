/*
 * Gives image controls the behaviour of buttons. The group filters the events of each added image,
 * lets routeButtonMouse interpret them, and answers with a change of look and picture. Picture
 * names are the control's name plus a suffix: "-a" for hover, "-p" for pressed, "-d" for disabled.
 * One image at a time is held as hovered, and a click goes to the handler the owner has set.
 */
#include "button_group.h"

#include "platform/ui/buttonmouse.h"
#include "skin_pictures.h"

namespace lexpad {

using Look = SkinImage::Look;

CButtonGroup::~CButtonGroup() {
    // In a form that holds the group as a member this runs before the child images are deleted, so
    // the filters can still be taken off.
    for (const Entry& entry : buttons_)
        if (entry.image) entry.image->removeEventFilter(this);
}

void CButtonGroup::setFolders(const QString& buttonFolder, const QString& commonFolder) {
    buttonFolder_ = buttonFolder;
    commonFolder_ = commonFolder;
}

void CButtonGroup::Add(SkinImage* image) {
    if (!image) return;
    // The position is stored as the button's resting place, to which ReleaseButton returns it. A
    // button moved elsewhere after this call would spring back on release.
    buttons_.push_back({image, image->pos()});
    image->installEventFilter(this);
}

QString CButtonGroup::FindButtonImage(const QString& name) const {
    QString path = findPicture(buttonFolder_, name);
    return path.isEmpty() ? findPicture(commonFolder_, name) : path;
}

void CButtonGroup::showPicture(SkinImage* image, const QString& name) {
    image->loadPicture(FindButtonImage(name));  // an empty path leaves the picture as it is
}

void CButtonGroup::HoverButton(SkinImage* image) {
    if (!image || image == hovered_) return;
    // The former button gets its normal or disabled look back before the new one takes over, so
    // two buttons do not stay lit.
    LeaveButton();
    hovered_ = image;
    image->setLook(Look::Hover);
    showPicture(image, image->objectName() + "-a");
}

void CButtonGroup::PressButton(SkinImage* image) {
    if (!image) return;
    image->setLook(Look::Pressed);
    const QString pressed = FindButtonImage(image->objectName() + "-p");
    // Without a "-p" picture the press is shown by shifting the control one pixel right and down.
    if (!pressed.isEmpty())
        image->loadPicture(pressed);
    else
        image->move(image->pos() + QPoint(1, 1));
}

void CButtonGroup::ReleaseButton(SkinImage* image) {
    if (!image) return;
    const int index = IndexOf(image);
    // Goes back to the stored place rather than one pixel up and left, so uneven presses and
    // releases do not add up: from (55, 215), two presses lead to (57, 217) and one release back
    // to (55, 215). An image outside the group is not moved.
    if (index >= 0 && FindButtonImage(image->objectName() + "-p").isEmpty())
        image->move(buttons_[static_cast<std::size_t>(index)].place);
    image->setLook(Look::Normal);
    showPicture(image, image->objectName());
}

void CButtonGroup::LeaveButton() {
    SkinImage* image = hovered_;
    // Cleared before the null test, so the group holds no hovered button whatever follows.
    hovered_ = nullptr;
    if (!image) return;
    // The button may have been disabled while the mouse was over it; its present state decides the
    // look.
    image->setLook(image->isEnabled() ? Look::Normal : Look::Disabled);
    showPicture(image, image->objectName() + (image->isEnabled() ? "" : "-d"));
}

void CButtonGroup::SetButtonEnabled(SkinImage* image, bool enabled) {
    if (!image) return;
    image->setEnabled(enabled);
    image->setLook(enabled ? Look::Normal : Look::Disabled);
    showPicture(image, image->objectName() + (enabled ? "" : "-d"));
}

int CButtonGroup::IndexOf(const SkinImage* image) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].image == image) return static_cast<int>(i);
    // -1 marks an image that was not added; ReleaseButton and eventFilter both test for it.
    return -1;
}

bool CButtonGroup::eventFilter(QObject* watched, QEvent* event) {
    auto* image = qobject_cast<SkinImage*>(watched);
    if (!image || IndexOf(image) < 0) return false;
    // The returned value is the filter's answer to Qt: true stops the event here, false lets the
    // image handle it too.
    return platform::ui::routeButtonMouse(
        image, event, hovered_, true,
        {[this](SkinImage* i) { HoverButton(i); }, [this](SkinImage* i) { PressButton(i); },
         [this](SkinImage* i) { ReleaseButton(i); },
         [this](SkinImage* i) {
             if (onClick_) onClick_(i);
         },
         [this] { LeaveButton(); }});
}

}  // namespace lexpad
