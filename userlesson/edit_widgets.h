// The alignment editor's drawing boxes: its own time ruler (22 labels under the
// button row, ticks at its bottom edge), and what the shared waveform pane shows
// of the editor's session (the digest of the window, the end line) with the
// editor's centre marks.
#pragma once

#include <QStringList>
#include <QWidget>

#include "player/waveform/wave_graph_pane.h"

namespace userlesson {

class EditSession;

// The centre marks reach 105 twips down and 150 twips up (both end rows drawn).
inline constexpr player::WavePaneLook kEditWaveLook{8, 11};

class EditWaveSource : public player::WavePaneSource {
public:
    explicit EditWaveSource(EditSession& session) : session_(session) {}
    player::WavePicture picture() const override;
    void pressed(player::MouseButton button, bool ctrl, int x) override;
    void doubleClicked(player::MouseButton button) override;

private:
    EditSession& session_;
};

class EditRuler : public QWidget {
public:
    EditRuler(QWidget* parent, const EditSession& session);
    // Pixels from the ruler's left edge to the waveform box's.
    void setBoxLeft(int x) { boxLeft_ = x; }
    // The 22 label captions ("" hidden).
    QStringList captions() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const EditSession& session_;
    int boxLeft_ = 0;
};

}  // namespace userlesson
