// An image control of a skinned window: a command button, check box, radio
// button or number picture identified by its Tag. It shows a skin picture when
// one was found and otherwise draws itself (a button its icon or caption, fitted
// to its size, with visible hover, pressed, disabled and selected looks; a check
// box or radio button its state; a number picture its number), so windows stay
// usable without skin files.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "platform/export.h"

namespace platform::ui {

class PLATFORM_API SkinImage : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Button, CheckBox, Radio, Number };
    enum class Look { Normal, Hover, Pressed, Disabled };

    // arrayName is the control-array name ("btFunction", "ImgCheckbox", "ImgOpMode");
    // index is the control-array index that pairs an image with its label.
    SkinImage(const QString& arrayName, const QString& tag, Kind kind, QWidget* parent, int index = 0);

    QString tag() const { return tag_; }
    int index() const { return index_; }
    Kind kind() const { return kind_; }

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setIcon(const QIcon& icon);
    // The number a number picture shows (drawn when it has no picture).
    void setNumber(int number);
    int number() const { return number_; }

    // A skin picture replaces the drawn look; an empty path or an unreadable file leaves it as it is.
    bool loadPicture(const QString& path);
    void clearPicture();
    bool hasPicture() const { return !picture_.isNull(); }
    QString picturePath() const { return picturePath_; }

    void setLook(Look look);
    Look look() const { return look_; }
    // Ticked (check box), chosen (radio) or selected (button).
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paintButton(QPainter& painter);
    void paintIndicator(QPainter& painter);
    void paintNumber(QPainter& painter);

    QString tag_;
    Kind kind_;
    int index_;
    QString caption_;
    QIcon icon_;
    QPixmap picture_;
    QString picturePath_;
    Look look_ = Look::Normal;
    bool selected_ = false;
    int number_ = 0;
};

}  // namespace platform::ui
