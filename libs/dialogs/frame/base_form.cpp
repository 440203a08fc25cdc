/*
 * Implements the skinned dialog window: it finds pictures, wires image controls to actions and
 * runs the window modally. A dialog creates its controls, calls finishConstruction to hand the
 * "bt" images to the button group, and registers actions by button name. A click travels from the
 * group to clicked(), which looks the action up by that name. For a modal run, exec waits in an
 * event loop, done() records the result and closes the window, and closeEvent ends the loop. The
 * result is kept both in the form and in a slot on exec's stack, so it survives the form's
 * destruction.
 */
#include "base_form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "caption_strip.h"
#include "font_compensation.h"
#include "platform/ui/dragstrip.h"
#include "platform/ui/messages.h"
#include "skin_pictures.h"

namespace lexpad {
namespace {

const QColor kCaptionStrip(0x24, 0x3a, 0x5e);
const QColor kFace(0xf3, 0xf4, 0xf7);

// Calls an action for the events of a control that match; owned by the control.
class ActionFilter : public QObject {
public:
    ActionFilter(QWidget* control, std::function<bool(QEvent*)> matches, std::function<void()> action)
        : QObject(control), matches_(std::move(matches)), action_(std::move(action)) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (!matches_(event)) return false;
        action_();
        // Consumes the event: the control itself does not see a press or shortcut that ran the
        // action.
        return true;
    }

private:
    std::function<bool(QEvent*)> matches_;
    std::function<void()> action_;
};

SkinImage* makeImage(QWidget* parent, const QString& name, SkinImage::Kind kind, QRect place) {
    auto* image = new SkinImage(name, name, kind, parent);
    image->setGeometry(place);
    return image;
}

}  // namespace

TBaseForm::TBaseForm(const QString& className, QWidget* parent) : SkinnedWindow(parent) {
    setObjectName(className);
    pictureFolder_ = skinFolder(className.mid(1));
    setMouseTracking(true);
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);
    platform::ui::registerDragWindow(this, false, CaptionHitTest);
}

TBaseForm::~TBaseForm() {
    // Covers a form destroyed while exec still waits: exec can no longer read result_ then, so the
    // value is left in its local variable.
    if (resultSlot_) *resultSlot_ = result_;
}

void TBaseForm::finishConstruction() {
    // Precedes the loop below because Add records each button's position; shrinking afterwards
    // would make a released button jump back to its old place.
    SetControlFonts(this, true);
    buttons_.setFolders(pictureFolder_ + '/', commonSkinFolder());
    buttons_.setClickHandler([this](SkinImage* image) { clicked(image); });
    // Takes in the images present now. One created later gets neither hover and press handling nor
    // a click action.
    for (SkinImage* image : findChildren<SkinImage*>()) {
        if (!image->objectName().startsWith("bt")) continue;
        buttons_.Add(image);
        image->loadPicture(buttons_.FindButtonImage(image->objectName()));
    }
    // Check images start cleared; they show their plain picture when one exists.
    for (SkinImage* image : findChildren<SkinImage*>())
        if (image->kind() == SkinImage::Kind::CheckBox) {
            QString path = FindSkinImage(image->objectName());
            if (path.isEmpty()) path = FindSkinImage("ckSelect");
            image->loadPicture(path);
        }
}

void TBaseForm::LoadFormSkin(const QString& formName) {
    pictureFolder_ = skinFolder(formName);
    const QString background = pictureFolder_ + "/ImageBackground.bmp";
    // A skin folder without a background keeps the one loaded before.
    if (QFileInfo(background).isFile()) background_.load(background);
    const QList<SkinImage*> images = findChildren<SkinImage*>();
    for (auto it = images.rbegin(); it != images.rend(); ++it) {
        const QString path = pictureFolder_ + '/' + (*it)->objectName() + ".bmp";
        if (QFileInfo(path).isFile()) (*it)->loadPicture(path);
    }
    update();
}

QString TBaseForm::SkinPath(const QString& name) const {
    return skinRootFolder() + name;
}

QString TBaseForm::FindSkinImage(const QString& name) const {
    // The dialog's own folder wins over the common one, so a skin can replace a shared picture for
    // one dialog.
    const QString path = findPicture(pictureFolder_ + '/', name);
    return path.isEmpty() ? findPicture(commonSkinFolder(), name) : path;
}

bool TBaseForm::ToggleCheckImage(SkinImage* image) {
    if (!image) return false;
    const bool checked = !image->isSelected();
    image->setSelected(checked);
    const QString name = image->objectName();
    // A checked image "ckShow" looks for "ckShow-s" in both folders, then for "ckSelect-s"; an
    // unchecked one for "ckShow", then "ckSelect".
    QString path = FindSkinImage(checked ? name + "-s" : name);
    if (path.isEmpty()) path = FindSkinImage(checked ? "ckSelect-s" : "ckSelect");
    image->loadPicture(path);
    return checked;
}

void TBaseForm::SetNumberImage(SkinImage* image, int n) {
    if (!image) return;
    image->setNumber(n);
    // The skin holds one picture per number; without it the image draws the number.
    if (!image->loadPicture(commonSkinFolder() + QString::number(n) + ".bmp")) image->clearPicture();
}

void TBaseForm::ReleaseImageButton(SkinImage* image) {
    buttons_.ReleaseButton(image);
}

SkinImage* TBaseForm::addImageButton(const QString& name, const QString& hint, const QString& caption,
                                     QRect place) {
    SkinImage* image = makeImage(this, name, SkinImage::Kind::Button, place);
    image->setCaption(caption);
    image->setToolTip(hint);
    return image;
}

SkinImage* TBaseForm::addCheckImage(const QString& name, QRect place) {
    return makeImage(this, name, SkinImage::Kind::CheckBox, place);
}

SkinImage* TBaseForm::addRadioImage(const QString& name, QRect place) {
    return makeImage(this, name, SkinImage::Kind::Radio, place);
}

QLabel* TBaseForm::addLabel(const QString& name, const QString& text, QRect place) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

QLabel* TBaseForm::addCaptionLabel(const QString& name, const QString& text, QRect place) {
    QLabel* label = addLabel(name, text, place);
    label->setStyleSheet("color: white;");
    return label;
}

void TBaseForm::onClick(const QString& buttonName, std::function<void()> action) {
    // Kept by name, so the button need not exist yet, and a second call for the same name replaces
    // the first action.
    clickActions_[buttonName] = std::move(action);
}

void TBaseForm::onPress(QWidget* control, std::function<void()> action) {
    if (!control) return;
    const auto leftPress = [](QEvent* event) {
        return event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    };
    new ActionFilter(control, leftPress, std::move(action));
}

void TBaseForm::onMnemonic(QLabel* caption, std::function<void()> action) {
    if (!caption) return;
    // For a label with a buddy, Qt answers the shortcut by moving the focus there. The filter
    // catches the event first, so the action runs in place of that.
    new ActionFilter(
        caption, [](QEvent* event) { return event->type() == QEvent::Shortcut; }, std::move(action));
}

void TBaseForm::clicked(SkinImage* image) {
    const auto it = clickActions_.find(image->objectName());
    // A button without a registered action is ignored.
    if (it != clickActions_.end()) it->second();
}

int TBaseForm::exec() {
    int result = 0;
    // From here on done() and the destructor can write to the local result, even if the form does
    // not live until the end of this call.
    resultSlot_ = &result;
    // A window closed without done() returns this 0.
    result_ = 0;
    QEventLoop loop;
    loop_ = &loop;
    // Tells after the loop whether the form still exists; its members may be touched only if it
    // does.
    QPointer<TBaseForm> self(this);
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    // If the window was closed again while being shown, its close event is already over and
    // nothing would be left to end the loop, so the loop is not entered.
    if (isVisible()) loop.exec(QEventLoop::DialogExec);
    if (self) {
        loop_ = nullptr;
        // The slot points at a local variable of this call. Left set, it would let a later done()
        // or the destructor write to a dead stack frame.
        resultSlot_ = nullptr;
        result = result_;
        setWindowModality(Qt::NonModal);
    }
    return result;
}

void TBaseForm::done(int result) {
    result_ = result;
    // Both copies are written before close(), because closing ends the loop in exec. If the close
    // is refused, the window stays open and exec goes on waiting.
    if (resultSlot_) *resultSlot_ = result;
    close();
}

void TBaseForm::belongToHostOnWayland(int hostWindow) {
    if (!QGuiApplication::platformName().startsWith("wayland")) return;
    auto* host = qobject_cast<QWidget*>(platform::ui::windowObject(hostWindow));
    if (!host) return;
    // Asking for the id makes Qt create the native window; before that windowHandle() can be null
    // and the tie to the host would be skipped.
    winId();
    if (windowHandle() && host->window()->windowHandle())
        windowHandle()->setTransientParent(host->window()->windowHandle());
}

void TBaseForm::setCaptionRule(std::function<bool(QPoint, QSize)> rule) {
    platform::ui::registerDragWindow(this, false, std::move(rule));
}

void TBaseForm::setCaptionPaintHeight(int height) {
    captionPaintHeight_ = height;
    update();
}

void TBaseForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!background_.isNull()) {
        // Drawn unscaled from the top left corner, in place of the plain face, strip and border.
        painter.drawPixmap(0, 0, background_);
        return;
    }
    painter.fillRect(rect(), kFace);
    painter.fillRect(QRect(0, 0, width(), captionPaintHeight_), kCaptionStrip);
    painter.setPen(kCaptionStrip);
    // An outline one pixel wide reaches one pixel past the given width and height. For a window of
    // 301 by 266 the rectangle is 300 by 265, which puts the right line on column 300, the last
    // visible one.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TBaseForm::showEvent(QShowEvent* event) {
    // A move sets this attribute, so the centring happens once and a position chosen by the dialog
    // or left by an earlier showing is kept. On a 1920 by 1080 screen a 301 by 266 window goes to
    // 959 - 150 = 809 and 539 - 132 = 407.
    if (!testAttribute(Qt::WA_Moved))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->geometry().center() - rect().center());
    SkinnedWindow::showEvent(event);
}

void TBaseForm::closeEvent(QCloseEvent* event) {
    SkinnedWindow::closeEvent(event);
    // A refused close leaves the loop running. A dialog that overrides closeEvent has to call this
    // one, or exec does not return after closing.
    if (event->isAccepted() && loop_) {
        loop_->quit();
        loop_ = nullptr;
    }
}

}  // namespace lexpad
