// The common frame of the small skinned windows: a borderless window
// with the dialog caption strip, image buttons managed by CInterface and image
// check boxes managed by CCheckboxGroup; its image buttons run the procedures
// the window registers in its procedure table.
#pragma once

#include <QString>

#include <memory>

#include "platform/ui/skinnedwindow.h"
#include "ui/skin/captionbar.h"
#include "ui/skin/cinterface.h"
#include "ui/skin/groups.h"
#include "ui/skin/procedure_table.h"

class SkinnedDialog : public platform::ui::SkinnedWindow {
    Q_OBJECT
public:
    SkinnedDialog(QWidget* parent, const QString& skinFolder, bool isDialog = true);
    ~SkinnedDialog() override;

    CInterface& skin() { return *skin_; }
    CCheckboxGroup& checkboxes() { return *checkboxes_; }
    // The procedures the window's image buttons and links run (Tag + "_click").
    ProcedureTable& procedures() { return ProcedureTable::of(this); }

    void btWinClose_click() { close(); }

protected:
    // Call at the end of the window's constructor, once its controls exist.
    void loadSkin(int width, int height);
    SkinImage* addButton(const QString& tag, const QString& caption, int x, int y, int width = 0);
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    CaptionBar* caption_;

private:
    QString skinFolder_;
    bool isDialog_;
    std::unique_ptr<CInterface> skin_;
    std::unique_ptr<CCheckboxGroup> checkboxes_;
    bool released_ = false;
};
