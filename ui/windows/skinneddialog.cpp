/*
 * Gives a derived window its frame in two steps: the constructor makes the caption strip and
 * registers the close procedure, and loadSkin attaches the skin objects once the derived class has
 * made its controls. Closing takes these objects down again, so skin() and checkboxes() may be
 * used only between loadSkin and the close.
 */
#include "ui/windows/skinneddialog.h"

#include <QCloseEvent>

#include "ui/skin/cominterface.h"

SkinnedDialog::SkinnedDialog(QWidget* parent, const QString& skinFolder, bool isDialog)
    : SkinnedWindow(parent, Qt::Dialog),
      caption_(new CaptionBar(this, false)),
      skinFolder_(skinFolder),
      isDialog_(isDialog) {
    setObjectName(skinFolder);
    procedures().add("btWinClose_click", [this] { btWinClose_click(); });
}

SkinnedDialog::~SkinnedDialog() {
    // Covers a window destroyed without a close event; closeEvent sets the flag, so the form is
    // not released twice.
    if (!released_) comInterface::ReleaseSkinnedForm(this);
}

void SkinnedDialog::loadSkin(int width, int height) {
    resize(width, height);
    comInterface::InitSkinnedForm(this, isDialog_);
    // A title set after loadSkin must be passed to the caption again.
    caption_->setTitle(windowTitle());
    skin_ = std::make_unique<CInterface>();
    skin_->InitInterface(this, skinFolder_);
    checkboxes_ = std::make_unique<CCheckboxGroup>();
    checkboxes_->InitInterface(skinFolder_);
    checkboxes_->AddCheckboxes(this);
    for (SkinImage* image : findChildren<SkinImage*>()) image->raise();
}

SkinImage* SkinnedDialog::addButton(const QString& tag, const QString& caption, int x, int y, int width) {
    auto* button = new SkinImage("btFunction", tag, SkinImage::Kind::Button, this);
    button->setCaption(caption);
    // A width of 0 means the button's size hint plus 16 pixels.
    button->resize(width > 0 ? width : button->sizeHint().width() + 16, 28);
    button->move(x, y);
    return button;
}

void SkinnedDialog::resizeEvent(QResizeEvent* event) {
    SkinnedWindow::resizeEvent(event);
    caption_->setGeometry(1, 1, this->width() - 2, CaptionBar::kHeight);
    caption_->lower();
}

void SkinnedDialog::closeEvent(QCloseEvent* event) {
    // Release the skin objects, then the drag strip, as the window unloads.
    checkboxes_.reset();
    skin_.reset();
    comInterface::ReleaseSkinnedForm(this);
    released_ = true;
    event->accept();
}
