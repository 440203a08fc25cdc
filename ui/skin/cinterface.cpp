/*
 * Gives a window's image buttons their skin pictures and their behaviour under the mouse.
 * InitInterface registers the buttons and installs this object as event filter on them and on the
 * window; eventFilter then turns mouse events into enter, down, up and click. Each state loads a
 * picture named by the button's tag and a suffix ("-a" hover, "-p" pressed, "-d" disabled, none
 * for normal) and sets a look as well, so a state without its picture can still show. hovered_
 * holds the one button under the pointer.
 */
#include "ui/skin/cinterface.h"

#include "platform/ui/buttonmouse.h"

#include <QMouseEvent>

#include <cstdio>

#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/skin/procedure_table.h"

namespace {
// 15 twips are one pixel on the design grid, and Qt's high-DPI scaling keeps it so.
constexpr int kPressOffset = 1;
}  // namespace

// The common folder is fixed here, so g_szInterfaceRoot has to be set before a CInterface is
// constructed.
CInterface::CInterface() : commonDir_(vtrmain::g_szInterfaceRoot + "\\common\\") {}

// The filters come off while the members that eventFilter uses still exist.
CInterface::~CInterface() {
    for (const Registered& entry : buttons_)
        if (entry.image) entry.image->removeEventFilter(this);
    if (window_) window_->removeEventFilter(this);
}

// The window's own folder goes before the common one whatever the format: its ".png" beats a
// common ".gif". The text "nothing" marks a picture that was not found, and callers compare with
// it before loading.
QString CInterface::FindPicture(const QString& baseName) const {
    for (const QString& folder : {interfaceDir_, commonDir_})
        // The suite's own pictures are PNG (with transparency), after the skin's classic formats.
        for (const char* extension : {".gif", ".jpg", ".bmp", ".png"})
            if (comFunctions::FileExists(folder + baseName + extension)) return folder + baseName + extension;
    return QStringLiteral("nothing");
}

// Call this once the window's buttons exist, as a button added later gets no event filter here. A
// null window sets the folder and leaves the rest undone.
void CInterface::InitInterface(QWidget* window, const QString& folderName) {
    window_ = window;
    interfaceDir_ = vtrmain::g_szInterfaceRoot + "\\" + folderName + "\\";
    if (!window) return;
    // Without tracking, Qt sends the window moves only while a mouse button is held, and
    // eventFilter needs the others to end a hover.
    window->setMouseTracking(true);
    window->installEventFilter(this);
    SkinImage* maxButton = nullptr;
    SkinImage* normalButton = nullptr;
    for (SkinImage* image : window->findChildren<SkinImage*>()) {
        if (image->objectName() == "btFunction") {
            // A button past the limit is left as it is: no filter, no skin picture and no pairing
            // of maximise and restore.
            if (static_cast<int>(buttons_.size()) >= kMaxButtons) continue;
            buttons_.push_back({image, image->pos()});
            image->installEventFilter(this);
            const QString picture = FindPicture(image->tag());
            if (picture != "nothing" && image->loadPicture(comFunctions::NativePathText(picture)))
                image->resize(image->sizeHint());
            // The restore button always sits on the maximise button.
            if (image->tag() == "btWinMax") {
                // Either of the two can come first among the children, so the one met second
                // brings them together.
                if (normalButton) normalButton->move(image->pos());
                maxButton = image;
            } else if (image->tag() == "btWinNormal") {
                if (maxButton) image->move(maxButton->pos());
                normalButton = image;
            }
        } else if (image->objectName() == "ImgCheckbox") {
            const QString common = commonDir_ + "checkbox.gif";
            if (comFunctions::FileExists(common)) image->loadPicture(comFunctions::NativePathText(common));
        }
    }
}

void CInterface::ButtonEnter(SkinImage* image) {
    // Entering the same button again changes nothing, which saves loading its picture anew.
    if (!image || image == hovered_) return;
    ClearCurButton();
    hovered_ = image;
    // A disabled button still becomes hovered_ but keeps its disabled picture and look.
    if (!image->isEnabled()) return;
    const QString picture = FindPicture(image->tag() + "-a");
    if (picture != "nothing") image->loadPicture(comFunctions::NativePathText(picture));
    image->setLook(SkinImage::Look::Hover);
}

// Without a "-p" picture the press is shown by moving the image one pixel right and down; ButtonUp
// ends that shift.
void CInterface::ButtonDown(SkinImage* image) {
    if (!image) return;
    const QString picture = FindPicture(image->tag() + "-p");
    if (picture != "nothing")
        image->loadPicture(comFunctions::NativePathText(picture));
    else
        pressShift_.press(image, QPoint(kPressOffset, kPressOffset));
    image->setLook(SkinImage::Look::Pressed);
}

// Differs from ButtonDown in the shift alone, which goes straight down.
void CInterface::VerticalButtonDown(SkinImage* image) {
    if (!image) return;
    const QString picture = FindPicture(image->tag() + "-p");
    if (picture != "nothing")
        image->loadPicture(comFunctions::NativePathText(picture));
    else
        pressShift_.press(image, QPoint(0, kPressOffset));
    image->setLook(SkinImage::Look::Pressed);
}

void CInterface::ButtonUp(SkinImage* image) {
    if (!image) return;
    const QString normal = FindPicture(image->tag());
    if (normal != "nothing") image->loadPicture(comFunctions::NativePathText(normal));
    // Called whether the press changed the picture or moved the image, since nothing here records
    // which it was.
    pressShift_.release(image);
    image->setLook(image == hovered_ ? SkinImage::Look::Hover : SkinImage::Look::Normal);
}

// Changes the appearance alone: isEnabled stays as it was, so click still runs. EnableButton with
// false does both.
void CInterface::DisableButton(SkinImage* image) {
    if (!image) return;
    const QString picture = FindPicture(image->tag() + "-d");
    if (picture != "nothing") image->loadPicture(comFunctions::NativePathText(picture));
    image->setLook(SkinImage::Look::Disabled);
}

void CInterface::ClearCurButton() {
    SkinImage* image = hovered_;
    // Cleared before the picture is restored, so that no button counts as hovered from here on.
    hovered_ = nullptr;
    if (!image) return;
    const QString picture = FindPicture(image->isEnabled() ? image->tag() : image->tag() + "-d");
    if (picture != "nothing") image->loadPicture(comFunctions::NativePathText(picture));
    image->setLook(image->isEnabled() ? SkinImage::Look::Normal : SkinImage::Look::Disabled);
}

// The tag is used as the picture's name too. Where there is no "-d" picture the present one stays,
// and the look alone shows the change.
void CInterface::EnableButton(const QString& tag, bool enabled) {
    SkinImage* image = GetButton(tag);
    if (!image) return;
    image->setEnabled(enabled);
    const QString picture = FindPicture(enabled ? tag : tag + "-d");
    if (picture != "nothing") image->loadPicture(comFunctions::NativePathText(picture));
    image->setLook(enabled ? SkinImage::Look::Normal : SkinImage::Look::Disabled);
}

// Call this after moving a button, so that its registered place follows; the first entry with the
// tag is the one updated.
void CInterface::RecountPos(const QString& tag) {
    for (Registered& entry : buttons_)
        if (entry.image && entry.image->tag() == tag) {
            entry.place = entry.image->pos();
            return;
        }
}

// Searches the window's children rather than buttons_, so it also finds buttons beyond the limit
// or added after InitInterface. Gives null before a window is set.
SkinImage* CInterface::GetButton(const QString& tag) const {
    if (!window_) return nullptr;
    for (SkinImage* image : window_->findChildren<SkinImage*>())
        if (image->objectName() == "btFunction" && image->tag() == tag) return image;
    return nullptr;
}

void CInterface::HideButton(const QString& tag) {
    if (SkinImage* image = GetButton(tag)) image->hide();
}

void CInterface::ShowButton(const QString& tag) {
    if (SkinImage* image = GetButton(tag)) image->show();
}

void CInterface::showMaximiseOrRestore(bool maximised) {
    HideButton(maximised ? "btWinMax" : "btWinNormal");
    ShowButton(maximised ? "btWinNormal" : "btWinMax");
}

// The second button goes onto the first. If either is missing, neither moves.
void CInterface::OverlapButton(const QString& tag1, const QString& tag2) {
    SkinImage* first = GetButton(tag1);
    SkinImage* second = GetButton(tag2);
    if (!first || !second) return;
    second->move(first->pos());
    RecountPos(tag2);
}

// The tag "btWinClose" runs the procedure "btWinClose_click". If the window has none, the fallback
// gets the bare tag, and without a fallback a line goes to stderr.
void CInterface::click(SkinImage* image) {
    if (!image || !image->isEnabled()) return;
    const QString tag = image->tag();
    if (runWindowProcedure(window_, tag + "_click")) return;
    if (fallback_)
        fallback_(tag);
    else
        std::fprintf(stderr, "cvnvtr3: no procedure %s_click\n", qUtf8Printable(tag));
}

bool CInterface::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        // A move that reaches the window itself means that the pointer is over no button, so the
        // hover ends. The event is not consumed and the window still handles it.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave) ClearCurButton();
        return false;
    }
    auto* image = qobject_cast<SkinImage*>(watched);
    if (!image) return false;
    return platform::ui::routeButtonMouse(
        image, event, hovered_, true,
        {[this](SkinImage* i) { ButtonEnter(i); }, [this](SkinImage* i) { ButtonDown(i); },
         [this](SkinImage* i) { ButtonUp(i); }, [this](SkinImage* i) { click(i); },
         [this] { ClearCurButton(); }});
}
