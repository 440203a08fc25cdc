/*
 * Mouse events of the images arrive through an event filter and are routed to the enter, down, up
 * and click handlers, which swap pictures and looks. A click selects the button and then calls the
 * callback. Buttons are known by their position in one list that only grows, so the stored
 * selection index stays valid. Whatever hover or press did, showRest() works out the resting
 * picture again from the selection and the enabled flag. InitInterface() names the group's own
 * picture folder, so it has to come before pictures are looked up there.
 */
#include "ui/skin/togglegroup.h"

#include "platform/ui/buttonmouse.h"

#include <QMouseEvent>

#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"

namespace {
constexpr int kPressOffset = 1;

// An empty path, the answer for a picture that was not found, leaves the present picture in place.
void load(SkinImage* image, const QString& suitePath) {
    if (image && !suitePath.isEmpty()) image->loadPicture(comFunctions::NativePathText(suitePath));
}
}  // namespace

CToggleGroup::CToggleGroup() : commonDir_(vtrmain::g_szInterfaceRoot + "\\common\\") {}

CToggleGroup::~CToggleGroup() {
    for (const Toggle& toggle : toggles_)
        if (toggle.image) toggle.image->removeEventFilter(this);
}

QString CToggleGroup::FindPicture(const QString& tag, const QString& suffix) const {
    // The own folder is tried with all three extensions before the common one, so an own .bmp wins
    // over a common .gif.
    for (const QString& folder : {ownDir_, commonDir_}) {
        if (folder.isEmpty()) continue;
        for (const char* extension : {".gif", ".jpg", ".bmp"})
            if (comFunctions::FileExists(folder + tag + suffix + extension))
                return folder + tag + suffix + extension;
    }
    return {};
}

void CToggleGroup::AddToggleButton(SkinImage* image) {
    if (!image || static_cast<int>(toggles_.size()) >= kMaxButtons) return;
    toggles_.push_back({image, image->pos()});
    image->installEventFilter(this);
}

void CToggleGroup::AddToggleButtons(QWidget* window, const QString& arrayName) {
    if (!window) return;
    for (SkinImage* image : window->findChildren<SkinImage*>())
        if (image->objectName() == arrayName) AddToggleButton(image);
}

void CToggleGroup::InitInterface(const QString& folderName) {
    ownDir_ = vtrmain::g_szInterfaceRoot + "\\" + folderName + "\\";
}

int CToggleGroup::IndexOfButton(const SkinImage* image) const {
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        if (toggles_[i].image == image) return static_cast<int>(i);
    return -1;
}

int CToggleGroup::FindButton(const QString& tag) const {
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        if (toggles_[i].image && toggles_[i].image->tag() == tag) return static_cast<int>(i);
    return -1;
}

void CToggleGroup::showRest(int position) {
    SkinImage* image = toggles_[position].image;
    // A destroyed image keeps its slot as a null pointer, so the positions after it do not shift.
    if (!image) return;
    const bool selected = position == selected_;
    image->setSelected(selected);
    // Selection comes before disabling: a selected button that is disabled shows its "-s" picture,
    // and just its look is set to Disabled.
    if (selected)
        load(image, FindPicture(image->tag(), "-s"));
    else if (!image->isEnabled())
        load(image, FindPicture(image->tag(), "-d"));
    else
        load(image, FindPicture(image->tag(), ""));
    image->setLook(image->isEnabled() ? SkinImage::Look::Normal : SkinImage::Look::Disabled);
}

void CToggleGroup::SelectButton(const QString& tag) {
    const int position = FindButton(tag);
    if (position < 0) return;
    const int previous = selected_;
    // Set before anything is redrawn, because showRest() compares with it: going from 0 to 2,
    // button 0 would still be drawn as selected if the old index were in place.
    selected_ = position;
    if (previous >= 0 && previous != position) showRest(previous);
    showRest(position);
}

bool CToggleGroup::IsSelected(const QString& tag) const {
    return selected_ >= 0 && toggles_[selected_].image && toggles_[selected_].image->tag() == tag;
}

QString CToggleGroup::GetSelectedTag() const {
    return selected_ >= 0 && toggles_[selected_].image ? toggles_[selected_].image->tag() : QString();
}

void CToggleGroup::ButtonEnter(SkinImage* image) {
    if (!image || image == hovered_ || IndexOfButton(image) < 0) return;
    // Restores the button left behind; it also nulls hovered_, so it must run before the
    // assignment.
    ClearCurButton();
    hovered_ = image;
    if (!image->isEnabled()) return;
    load(image, FindPicture(image->tag(), "-a"));
    image->setLook(SkinImage::Look::Hover);
}

void CToggleGroup::ButtonDown(SkinImage* image) {
    const int position = IndexOfButton(image);
    if (position < 0) return;
    // A press borrows the selected picture; without one the image moves one pixel right and down,
    // say from (10, 20) to (11, 21).
    const QString pressed = FindPicture(image->tag(), "-s");
    if (!pressed.isEmpty())
        load(image, pressed);
    else
        pressShift_.press(image, QPoint(kPressOffset, kPressOffset));
    image->setLook(SkinImage::Look::Pressed);
}

void CToggleGroup::ButtonUp(SkinImage* image) {
    const int position = IndexOfButton(image);
    if (position < 0) return;
    pressShift_.release(image);
    showRest(position);
    if (image == hovered_ && image->isEnabled()) image->setLook(SkinImage::Look::Hover);
}

void CToggleGroup::ClearCurButton() {
    SkinImage* image = hovered_;
    hovered_ = nullptr;
    const int position = IndexOfButton(image);
    if (position >= 0) showRest(position);
}

void CToggleGroup::EnableAllButton(bool enabled) {
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        if (!toggles_[i].image) continue;
        toggles_[i].image->setEnabled(enabled);
        showRest(static_cast<int>(i));
    }
}

void CToggleGroup::EnableButton(const QString& tag, bool enabled) {
    const int position = FindButton(tag);
    if (position < 0) return;
    toggles_[position].image->setEnabled(enabled);
    showRest(position);
}

bool CToggleGroup::eventFilter(QObject* watched, QEvent* event) {
    auto* image = qobject_cast<SkinImage*>(watched);
    if (!image) return false;
    return platform::ui::routeButtonMouse(
        image, event, hovered_, false,
        {[this](SkinImage* i) { ButtonEnter(i); }, [this](SkinImage* i) { ButtonDown(i); },
         [this](SkinImage* i) { ButtonUp(i); },
         [this](SkinImage* i) {
             // Selected first, so a callback that asks GetSelectedTag() gets the new tag.
             SelectButton(i->tag());
             if (onClicked_) onClicked_(i->tag());
         },
         [this] { ClearCurButton(); }});
}
