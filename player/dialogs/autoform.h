// The splitting dialog: replaces the medium's sentence breaks by breaks found
// at silences of its waveform digest. The learner sets the silence level and
// length, looks at the digest in a preview pane (a left press previews the sound
// there through the main window, a right press in the upper half sets the
// level) and splits; a split that finds nothing keeps the breaks and the dialog.
#pragma once

#include <QLabel>
#include <QWidget>

#include <array>

#include "ui/windows/skinneddialog.h"

class QLineEdit;
class QScrollBar;
class SentenceDialogHost;
class AutoForm;

// The preview pane: the digest at 20 ms a pixel, the dotted level line and the
// clicked point's line.
class AutoPreviewPane : public QWidget {
public:
    explicit AutoPreviewPane(AutoForm& form);
    int levelY = 0;
    int pointX = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    AutoForm& form_;
};

class AutoForm : public SkinnedDialog {
    Q_OBJECT
public:
    explicit AutoForm(SentenceDialogHost& owner);
    ~AutoForm() override;

    // The main window's digest, lent (never closed here).
    void SetDigestFileHandle(int handle);
    // The main window's position timer gives the buttons back when a preview ends.
    void EnableButton(const QString& tag, bool enabled);
    void previewEnded();

    int m_hPreviewDigest = 0;
    int m_nPreviewStartPos = 0;
    int m_nPreviewSpan = 0;
    int m_nSilentValue = 0;
    int m_nSilentTime = 0;

    QScrollBar* vsSilentValue = nullptr;
    QLineEdit* teSilentValue = nullptr;
    QScrollBar* vsSilentTime = nullptr;
    QLineEdit* teSilentTime = nullptr;
    AutoPreviewPane* piWaveGraph = nullptr;
    QScrollBar* hsWave = nullptr;
    std::array<QLabel*, 11> lbRule{};
    QLabel* lbTime = nullptr;
    QLabel* lbValue = nullptr;

    // Presses in the preview pane (pixels of the pane).
    void piWaveGraph_MouseDown(Qt::MouseButton button, int x, int y);

public slots:
    void btSeperate_Click();
    void btExit_click() { close(); }
    void hsWave_Change();
    void vsSilentValue_Change();
    void vsSilentTime_Change();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void ArrangeLbRule();
    void showLevel(int level, int y);
    void placeTimeLabel(int x, int position);

    SentenceDialogHost& owner_;
    bool unloaded_ = false;
};
