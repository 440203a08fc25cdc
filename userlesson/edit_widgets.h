// The alignment editor's drawing boxes: the time ruler with its ticks and labels,
// and the waveform with the tape head and the two span marks, which move without
// the digest being drawn again.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace userlesson {

class EditLessonForm;

class EditWaveBox : public QWidget {
public:
    EditWaveBox(QWidget* parent, EditLessonForm& form);

    // Draws the digest anew at the next paint (window, zoom or digest changed).
    void invalidate();
    void setHead(int x);
    void setMark(bool end, int x, bool shown);
    int headX() const { return headX_; }
    int markX(bool end) const { return markX_[end ? 1 : 0]; }
    bool markShown(bool end) const { return markShown_[end ? 1 : 0]; }
    // White while enabled, light grey while disabled.
    void setGround(bool enabled);
    bool groundEnabled() const { return groundEnabled_; }
    // How often the digest was drawn (moving lines must not draw it).
    int digestDraws() const { return digestDraws_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void render();

    EditLessonForm& form_;
    QImage image_;
    bool dirty_ = true;
    bool groundEnabled_ = false;
    int headX_ = 0;
    int markX_[2] = {0, 0};
    bool markShown_[2] = {false, false};
    int digestDraws_ = 0;
};

class EditRuler : public QWidget {
public:
    EditRuler(QWidget* parent, EditLessonForm& form);
    // Pixels from the ruler's left edge to the waveform box's.
    void setBoxLeft(int x) { boxLeft_ = x; }
    // The 22 label captions ("" hidden).
    QStringList captions() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EditLessonForm& form_;
    int boxLeft_ = 0;
};

}  // namespace userlesson
