// The image buttons of one dialog: hover, pressed, released and disabled
// pictures looked up by the button's name in the dialog's folder and then in
// "common"; a button without a pressed picture sinks by one pixel instead.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

#include "platform/ui/skinimage.h"

namespace lexpad {

using platform::ui::SkinImage;

class CButtonGroup : public QObject {
public:
    CButtonGroup() = default;
    ~CButtonGroup() override;

    // Folders end with '/'.
    void setFolders(const QString& buttonFolder, const QString& commonFolder);

    // Registers the button with its current left and top edges and follows its mouse events.
    void Add(SkinImage* image);
    void HoverButton(SkinImage* image);
    void PressButton(SkinImage* image);
    void ReleaseButton(SkinImage* image);
    void LeaveButton();
    void SetButtonEnabled(SkinImage* image, bool enabled);
    int IndexOf(const SkinImage* image) const;
    // "<button folder><name>" then "<common folder><name>", as .gif, .jpg, .bmp; empty when none.
    QString FindButtonImage(const QString& name) const;
    SkinImage* hoveredButton() const { return hovered_; }

    // Called for a click: the release of the left button inside an enabled button.
    void setClickHandler(std::function<void(SkinImage*)> handler) { onClick_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<SkinImage> image;
        QPoint place;
    };
    // Shows the picture of that name when one exists; the picture stays otherwise.
    void showPicture(SkinImage* image, const QString& name);

    std::vector<Entry> buttons_;
    QString buttonFolder_;
    QString commonFolder_;
    QPointer<SkinImage> hovered_;
    std::function<void(SkinImage*)> onClick_;
};

}  // namespace lexpad
