// Image check boxes, image radio buttons and link labels of the skinned
// windows, addressed by Tag. The groups follow their controls' mouse events
// themselves and tell the window through callbacks.
#pragma once

#include <QColor>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

#include "platform/ui/skinimage.h"

using platform::ui::SkinImage;

class CCheckboxGroup : public QObject {
public:
    static constexpr int kMaxBoxes = 121;
    CCheckboxGroup();
    ~CCheckboxGroup() override;

    void InitInterface(const QString& folderName);
    void AddCheckboxes(QWidget* window);
    void SelectButton(const QString& tag, bool ticked);
    int ChangeSelection(const QString& tag);  // the new state: -1 ticked, 0 cleared
    bool IsSelected(const QString& tag) const;
    QLabel* GetLabel(const QString& tag) const;
    SkinImage* GetButton(const QString& tag) const;
    void EnableButton(const QString& tag, bool enabled);
    void HideButton(const QString& tag);
    void ShowButton(const QString& tag);

    // A press on a box or on its label: the group toggles the box first, then calls this.
    void setOnChanged(std::function<void(const QString& tag, int state)> callback) {
        onChanged_ = std::move(callback);
    }
    // Whether a press of any mouse button counts (else the left one only).
    void setAnyButton(bool any) { anyButton_ = any; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Box {
        QPointer<SkinImage> image;
        int state = 0;
    };
    int find(const QString& tag) const;  // -1 when absent
    bool holds(const QObject* control) const;
    void showState(int position);

    QString ownDir_;
    QString commonDir_;
    QPointer<QWidget> window_;
    std::vector<Box> boxes_;
    std::function<void(const QString&, int)> onChanged_;
    bool anyButton_ = false;
};

class CRadioGroup : public QObject {
public:
    static constexpr int kMaxButtons = 21;
    CRadioGroup();
    ~CRadioGroup() override;

    void AddRadioButton(SkinImage* image);
    void AddRadioButtons(QWidget* window, const QString& groupName);
    void InitInterface(const QString& folderName);
    void SelectButton(const QString& tag);
    void SelectButtonByIdx(int controlIndex);
    void SelectButtonByImg(SkinImage* image);
    int GetSelectedIdx() const;  // control-array index of the selected image, -1 for none
    int GetInternalIdx(int controlIndex) const;
    bool IsSelected(const QString& tag) const;
    bool IsSelectedByImg(const SkinImage* image) const;
    QString GetSelectedTag() const;
    SkinImage* GetButton(const QString& tag) const;
    void EnableButton(const QString& tag, bool enabled);
    void HideButton(const QString& tag);
    void ShowButton(const QString& tag);
    QLabel* GetLabel(const QString& tag) const;
    void HideAll();
    void ShowAll();
    void ClearSelection();

    void setOnSelected(std::function<void(const QString& tag)> callback) {
        onSelected_ = std::move(callback);
    }
    // Whether a press of any mouse button selects (else the left one only).
    void setAnyButton(bool any) { anyButton_ = any; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectPosition(int position);
    bool holds(const QObject* control) const;
    QLabel* labelFor(const SkinImage* image) const;
    void setPicture(SkinImage* image, bool selected);

    QString ownDir_;
    QString commonDir_;
    QString labelName_;
    QPointer<QWidget> window_;
    std::vector<QPointer<SkinImage>> images_;
    int selected_ = -1;
    std::function<void(const QString&)> onSelected_;
    bool anyButton_ = false;
};

class CLinkGroup : public QObject {
public:
    static constexpr int kMaxLinks = 101;
    CLinkGroup() = default;
    ~CLinkGroup() override;

    void InitLabelHelpFile(const QString& helpFile) { helpFile_ = helpFile; }
    void AddLinkLabels(QWidget* window);
    void init(const QColor& hover, const QColor& disabled, const QColor& normal, int hoverStyle);
    void ButtonEnter(QLabel* label);
    void ButtonDown(QLabel* label);
    void ButtonUp(QLabel* label);
    void ClearCurLink();
    void HideLabel(const QString& tag);
    void ShowLabel(const QString& tag);
    void EnableLabel(const QString& tag, bool enabled);
    QLabel* GetLabel(const QString& tag) const;

    // What a Tag does, without doing it (tests): "web", "help", "mail", "sub" or "" for nothing.
    static QString actionOf(const QString& tag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void normalLook(QLabel* label);
    void act(const QString& tag);

    QString helpFile_;
    QPointer<QWidget> window_;
    std::vector<QPointer<QLabel>> labels_;
    QPointer<QLabel> hovered_;
    QColor normal_{0, 0, 255};
    QColor hover_{255, 0, 0};
    QColor disabled_{128, 128, 128};
    int hoverStyle_ = 0;
};

// A link label as the windows create it: objectName "lbLink", the Tag as its action.
QLabel* makeLinkLabel(const QString& text, const QString& tag, QWidget* parent);
// The Tag of a control (its "Tag" property).
QString tagOf(const QObject* control);
