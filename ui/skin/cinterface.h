// The skin manager of one window's image buttons (the "btFunction" images):
// pictures looked up by Tag in the window's skin folder and then in "common",
// hover, pressed, released and disabled looks, and the click that runs the
// procedure Tag + "_click" of the window's procedure table.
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

class CInterface : public QObject {
public:
    static constexpr int kMaxButtons = 101;

    CInterface();
    ~CInterface() override;

    void InitInterface(QWidget* window, const QString& folderName);

    void ButtonEnter(SkinImage* image);
    void ButtonDown(SkinImage* image);
    void VerticalButtonDown(SkinImage* image);
    void ButtonUp(SkinImage* image);
    void DisableButton(SkinImage* image);
    void ClearCurButton();
    bool IsButtonEnabled(const QString& tag) const { return false; }
    void EnableButton(const QString& tag, bool enabled);
    QString InterfaceDir() const { return interfaceDir_; }
    void setInterfaceDir(const QString& folder) { interfaceDir_ = folder; }
    void RecountPos(const QString& tag);
    SkinImage* GetButton(const QString& tag) const;
    void HideButton(const QString& tag);
    void ShowButton(const QString& tag);
    void OverlapButton(const QString& tag1, const QString& tag2);
    // Maximise and restore share one place: exactly one of them shows.
    void showMaximiseOrRestore(bool maximised);

    // Called for a click when the window has no procedure Tag + "_click".
    void setClickFallback(std::function<void(const QString& tag)> fallback) {
        fallback_ = std::move(fallback);
    }
    // The picture file for a base name, or "nothing" (exposed for tests).
    QString FindPicture(const QString& baseName) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Registered {
        QPointer<SkinImage> image;
        QPoint place;
    };
    void click(SkinImage* image);

    QPointer<QWidget> window_;
    QString interfaceDir_;
    QString commonDir_;
    std::vector<Registered> buttons_;
    QPointer<SkinImage> hovered_;
    std::function<void(const QString&)> fallback_;
    PressShift pressShift_;
};
