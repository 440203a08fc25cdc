// The lesson player's layout in design pixels (the design is 800 x 600 pixels,
// drawn in twips at 15 per pixel): the fixed places of the toolbar, the left
// column and the display choices, and what follows the window's size (the
// sound strip, the lesson pane, the status line, the window buttons; the edge
// tiles are player::BorderFrame's). Pure geometry; the window applies it.
#pragma once

#include <QRect>
#include <QString>

#include <vector>

namespace lesson {

// A control's design place.
struct DesignPlace {
    const char* name;  // a button's tag or a control's name
    QRect rect;
};

// The toolbar, the left column, the check boxes and the layout radio buttons.
const std::vector<DesignPlace>& fixedPlaces();
QRect fixedPlace(const QString& name);

// Tooltips of the toolbar buttons (the keys named as the keys act).
QString toolTipOf(const QString& tag);

struct SizedLayout {
    QRect waveGraph, marks, wholeFile, script;
    int rulerLabelTop = 0;
    QRect curSentenceNo, total, info0, info1, info2, hotkey;
    // The window buttons' left edges (top from the design).
    int winMin = 0, winMaxOrNormal = 0, winClose = 0, winHelp = 0;
};

// resizeform and Form_Resize for a window of width x height pixels.
SizedLayout sizedLayout(int width, int height);

inline constexpr int kDesignWidth = 800;
inline constexpr int kDesignHeight = 600;

}  // namespace lesson
