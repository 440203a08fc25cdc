// Image toggle buttons of one control array: one of them selected, with hover,
// selected, pressed and disabled pictures looked up by Tag.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

#include "platform/ui/skinimage.h"
#include "ui/skin/pressshift.h"

using platform::ui::SkinImage;

class CToggleGroup : public QObject {
public:
    static constexpr int kMaxButtons = 21;
    CToggleGroup();
    ~CToggleGroup() override;

    void AddToggleButton(SkinImage* image);
    void AddToggleButtons(QWidget* window, const QString& arrayName);
    void InitInterface(const QString& folderName);
    void SelectButton(const QString& tag);
    bool IsSelected(const QString& tag) const;
    QString GetSelectedTag() const;
    void ButtonEnter(SkinImage* image);
    void ButtonDown(SkinImage* image);
    void ButtonUp(SkinImage* image);
    void ClearCurButton();
    void EnableAllButton(bool enabled);
    void EnableButton(const QString& tag, bool enabled);

    // The picture file for a Tag and suffix, empty when there is none (exposed for tests).
    QString FindPicture(const QString& tag, const QString& suffix) const;
    void setOnClicked(std::function<void(const QString& tag)> callback) { onClicked_ = std::move(callback); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Toggle {
        QPointer<SkinImage> image;
        QPoint place;
    };
    int IndexOfButton(const SkinImage* image) const;  // -1 when not in the group
    int FindButton(const QString& tag) const;
    void showRest(int position);  // the picture of a button that is not pressed

    QString ownDir_;
    QString commonDir_;
    std::vector<Toggle> toggles_;
    int selected_ = -1;
    QPointer<SkinImage> hovered_;
    std::function<void(const QString&)> onClicked_;
    PressShift pressShift_;
};
