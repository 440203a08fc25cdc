// The skinned base of every dialog of the library: a borderless window whose
// pictures come from its skin folder, whose image controls act as buttons,
// check boxes, radio buttons and number pictures, and which the user drags by
// a strip at its top. Without pictures the window paints a plain background
// with a dark caption strip and its controls draw themselves.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>

#include "button_group.h"
#include "platform/ui/skinnedwindow.h"

class QEventLoop;

namespace lexpad {

class TBaseForm : public platform::ui::SkinnedWindow {
public:
    // className names the dialog ("TTipForm"); its pictures are looked up in the
    // skin folder named after it without the first letter ("TipForm").
    explicit TBaseForm(const QString& className, QWidget* parent = nullptr);
    ~TBaseForm() override;

    // Ends the construction once the dialog has made its controls: shrinks them on
    // a large-font screen and makes every image control whose name begins with
    // "bt" an image button of the button group (with its picture when one exists).
    void finishConstruction();
    // Switches the window to the pictures of "<skin root><formName>/": the
    // background and every image control with a ".bmp" of its name there.
    void LoadFormSkin(const QString& formName);

    QString SkinPath(const QString& name) const;
    // The picture of that name in the dialog's folder, then in common; empty when none.
    QString FindSkinImage(const QString& name) const;
    // Flips a check image; its picture follows ("ckSelect" / "ckSelect-s" stand in). The new state.
    bool ToggleCheckImage(SkinImage* image);
    // A number picture: its number and "<skin root>common/<n>.bmp".
    void SetNumberImage(SkinImage* image, int n);
    // As a release of the mouse button on that button.
    void ReleaseImageButton(SkinImage* image);

    CButtonGroup& buttonGroup() { return buttons_; }
    QString pictureFolder() const { return pictureFolder_; }

    // Controls as the dialogs make them: image controls named after their pictures.
    SkinImage* addImageButton(const QString& name, const QString& hint, const QString& caption, QRect place);
    SkinImage* addCheckImage(const QString& name, QRect place);
    SkinImage* addRadioImage(const QString& name, QRect place);
    QLabel* addLabel(const QString& name, const QString& text, QRect place);
    // The white caption label of the dark strip.
    QLabel* addCaptionLabel(const QString& name, const QString& text, QRect place);
    // What a click on an image button does.
    void onClick(const QString& buttonName, std::function<void()> action);
    // A left press on any control (labels, images).
    static void onPress(QWidget* control, std::function<void()> action);
    // Alt and the underlined letter of a caption with a buddy ("(&T)") call the action.
    static void onMnemonic(QLabel* caption, std::function<void()> action);

    // Shows the window modally and returns when it has closed; the result given to done().
    int exec();
    // Closes the window with this result.
    void done(int result);
    bool isModalRunning() const { return loop_ != nullptr; }

    // On a native Wayland desktop windows cannot place themselves or stay on top:
    // there the window belongs to its host window instead. Nothing elsewhere.
    void belongToHostOnWayland(int hostWindow);

    // The drag strip rule (the base rule unless a dialog has its own).
    void setCaptionRule(std::function<bool(QPoint, QSize)> rule);
    // The height of the painted caption strip.
    void setCaptionPaintHeight(int height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A dialog that has not placed itself opens centred on the screen.
    void showEvent(QShowEvent* event) override;

private:
    void clicked(SkinImage* image);

    CButtonGroup buttons_;
    QString pictureFolder_;
    QPixmap background_;
    int captionPaintHeight_ = 34;
    std::map<QString, std::function<void()>> clickActions_;
    QEventLoop* loop_ = nullptr;
    int* resultSlot_ = nullptr;
    int result_ = 0;
};

}  // namespace lexpad
