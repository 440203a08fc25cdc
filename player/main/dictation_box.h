// The main window's dictation box: a text box laid over the script pane (or the
// video picture) where the learner writes down what they hear, with the choice
// of keeping it; loaded as a medium opens, kept (when asked for and changed) as
// it closes.
#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QWidget;

namespace player {

class DictationBox {
public:
    // What the box covers in its window: the script pane beside a sound, the picture of a video.
    struct Covered {
        QWidget* script;
        std::function<QWidget*()> picture;
        // The window's height for 0 the status row only, 2 the script pane.
        std::function<void(int mode)> setFormHeight;
    };
    DictationBox(QWidget& window, Covered covered);

    QPlainTextEdit* textBox() const { return txtListen_; }
    QCheckBox* keepBox() const { return ckSaveListen_; }
    // Over the script pane's place.
    void place(const QRect& script);
    // Dictation on or off: the box over the script (a sound without text: the window
    // grows to the script's height) or the picture, the focus in the box; off gives back
    // what it covered and the focus to the window.
    void setDictating(bool on, bool video, bool compact);
    // The learner's earlier lines for the medium, when there are any.
    void load(const QString& media);
    // Whether closing the medium writes the lines: the learner asked for it, changed them
    // and they are not blank.
    bool wantsKeeping() const;
    // Writes the lines to the medium's dictation file when they want keeping; false,
    // with the box as it was and the old file kept, when the file cannot be written.
    bool keep(const QString& media);
    // The medium is put away: the box is emptied and hidden.
    void empty();
    // The choice of keeping the lines, as the window stores it when it unloads.
    bool keeps() const;

    int m_bDictating = 0;
    int m_bDictationChanged = 0;

private:
    QWidget& window_;
    Covered covered_;
    QWidget* pnListen_ = nullptr;
    QPlainTextEdit* txtListen_ = nullptr;
    QCheckBox* ckSaveListen_ = nullptr;
};

}  // namespace player
