// A group of radio images with their labels: the selected image shows its
// "-s" picture, the others their plain one; "rbSelect" and "rbSelect-s" of the
// common folder stand in for images without pictures of their own.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

#include "platform/ui/skinimage.h"

namespace lexpad {

using platform::ui::SkinImage;

class CImageRadioGroup : public QObject {
public:
    // pictureFolder without a trailing '/', commonFolder with one.
    CImageRadioGroup(const QString& pictureFolder, const QString& commonFolder);
    ~CImageRadioGroup() override;

    // Appends an image and its label; the image shows its plain picture.
    void Add(SkinImage* image, QLabel* label);
    void Select(SkinImage* image);
    void SelectByLabel(QLabel* label);
    QString FindRadioImage(const QString& name, bool selected) const;

    int selectedIndex() const { return selected_; }
    SkinImage* selectedImage() const { return selectedImage_; }

    // A left press on an image or its label calls this with the image; without
    // a handler the press selects the image.
    void setPressHandler(std::function<void(SkinImage*)> handler) { onPress_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState(SkinImage* image, bool selected);

    int selected_ = -1;
    std::vector<QPointer<SkinImage>> images_;
    std::vector<QPointer<QLabel>> labels_;
    QString pictureFolder_;
    QPointer<SkinImage> selectedImage_;
    QString commonFolder_;
    std::function<void(SkinImage*)> onPress_;
};

}  // namespace lexpad
