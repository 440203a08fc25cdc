// The tips windows: the picture tips shown at start-up (VtrTipsForm) and the
// text tips of a part of the program read from a tips file (ZuvTipsForm,
// configured through zuvtipsbas).
#pragma once

#include <QStringList>

#include "ui/windows/skinneddialog.h"

class QLabel;

class VtrTipsForm : public SkinnedDialog {
    Q_OBJECT
public:
    static constexpr int kTipCount = 13;
    explicit VtrTipsForm(QWidget* parent = nullptr);

    int currentTip() const { return index_; }
    QString numberText() const;

public slots:
    void btOk_click() { close(); }
    void btPrevTip_click();
    void btNextTip_click();
    void btDetailHelp_click();
    void btButtons_click() { CenterHint(); }

private:
    void showTip();
    void CenterHint();

    int index_ = 0;
    QWidget* picture1_;
    QLabel* piHint_;
    QLabel* lbNo_;
};

namespace zuvtipsbas {

struct TipsParams {
    QString tipsFile, app, section, key, helpTopic, bottomText;
    bool showHelpButton = false;
};

void SetTipsParams(const QString& tipsFile, const QString& app, const QString& section, const QString& key,
                   const QString& helpTopic, const QString& bottomText, bool showHelpButton);
const TipsParams& params();
// Shows the usage tips (modal) when forced or when their show flag is not 0.
void ShowTips(bool forced);

}  // namespace zuvtipsbas

class ZuvTipsForm : public SkinnedDialog {
    Q_OBJECT
public:
    explicit ZuvTipsForm(QWidget* parent = nullptr);

    int tipCount() const { return tips_.size(); }
    int currentTip() const { return current_; }
    QString tipText() const;
    QString totalText() const;
    bool LoadTips(const QString& file);

public slots:
    void btOk_click() { close(); }
    void btPrevTip_click();
    void btNextTip_click();
    void btDetailHelp_click();

private:
    void DisplayCurrentTip();
    void SetTipBottomText(const QString& text);

    QStringList tips_;
    int current_ = 0;
    QLabel* lblTipText_;
    QLabel* lbTotalTips_;
};
