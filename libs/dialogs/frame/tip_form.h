// The usage tips of a dialog, one page at a time, from "<tips name>.txt": a
// check image by which the user asks not to see them again, the dialog's help
// page and, for a tip that carries one, a link to a web page.
#pragma once

#include <QString>
#include <QStringList>

#include "base_form.h"

namespace lexpad {

class TTipForm : public TBaseForm {
public:
    // The caller shows the window modally; it frees itself when it closes.
    TTipForm(QWidget* owner, const QString& pageName, const QString& noAgainCaption, const QString& tipsName);

    void btPrevClick();
    void btNextClick();
    void btReturnClick() { close(); }
    void ckNoAgainMouseDown();
    void btDetailClick();
    void lbHttpMouseDown();

    int tipCount() const { return static_cast<int>(tips_.size()); }
    int currentTip() const { return current_; }
    QString link() const { return link_; }

private:
    void showPosition();
    void showCurrentTip();

    QString pageName_;
    QString tipsName_;
    int current_ = 0;
    QStringList tips_;
    QString link_;
    QLabel* lbTip_;
    QLabel* lbProcess_;
    QLabel* lbHttp_;
    SkinImage* ckNoAgain_;
};

// The tips file of a dialog: the program folder first, then the installed resources.
QString tipsFilePath(const QString& tipsName);
// Its tips: every non-empty line, without leading and trailing blanks and tabs.
QStringList readTips(const QString& path);

}  // namespace lexpad
