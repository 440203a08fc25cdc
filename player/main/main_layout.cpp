#include "main_layout.h"

#include "ui/core/twips.h"

namespace main_layout {

namespace {
int px(int designTwips) {
    return cvn::twipsToPixels(designTwips);
}
}  // namespace

int designLeft(int twips) {
    return px(twips);
}

int statusTop(int waveHeight) {
    // Each bar overlaps the one above by a pixel; the status row stands 45 twips under them.
    return kWaveGraph.top() + waveHeight - 1 + kMarksHeight - 1 + kWholeHeight + px(45);
}

Places place(const Input& in) {
    Places p;
    // The waveform and its bars run to 255 design twips from the right edge.
    const int left = kWaveGraph.left();
    const int width = in.width - px(255) - left;
    p.waveGraph = QRect(left, kWaveGraph.top(), width, in.waveHeight);
    p.marks = QRect(left, p.waveGraph.top() + in.waveHeight - 1, width, kMarksHeight);
    p.whole = QRect(left, p.marks.top() + kMarksHeight - 1, width, kWholeHeight);
    p.statusTop = statusTop(in.waveHeight);
    // The speed list sits in the button row: at the end of the status row the repeat
    // status ("复读起点 … 终点 …") would run under it.
    p.speed = kSpeedList;

    // The panes run to 120 design twips above the bottom at every size: at the heights
    // the program gives the window this is their designed height, and a size that a
    // window manager, a tiling desktop or a screen change imposes leaves no band
    // below them. A pane that would be less than 30 twips high keeps its height
    // (maximised) or takes its designed one.
    const int adv = in.height - kAdv.top() - px(120), script = in.height - kScript.top() - px(120);
    const int advHeight = adv * 15 >= 30 ? adv : in.maximised ? in.currentAdvHeight : in.advHeight;
    const int scriptHeight = script * 15 >= 30 ? script
                             : in.maximised    ? in.currentScriptHeight
                                               : in.scriptHeight;
    p.adv = QRect(kAdv.left(), kAdv.top(), width, advHeight);
    p.script = QRect(kScript.left(), kScript.top(), width, scriptHeight);
    p.web = QRect(kWeb.left(), kWeb.top(), in.width - px(120), kWeb.height());
    p.listen = p.script;
    if (in.video) {
        const int top = p.statusTop + kStatusHeight + px(15);
        p.video = QRect(px(45), top, in.width - px(90), in.height - top - px(45));
    }
    // Caption buttons keep their plain-twip offsets from the right edge.
    p.helpLeft = in.width - 1470 / 15;
    p.minLeft = in.width - 1155 / 15;
    p.maxLeft = in.width - 810 / 15;
    p.closeLeft = in.width - 510 / 15;
    return p;
}

std::optional<int> formHeight(int mode, bool webOnline, int statusTop) {
    switch (mode) {
        case 0:
            return statusTop + kStatusHeight + px(60);
        case 1:
            return webOnline ? kAdv.bottom() + 1 + px(120) : kWeb.bottom() + 1 + px(120);
        case 2:
            return kScript.bottom() + 1 + px(120);
        default:
            return std::nullopt;
    }
}

QSize minimumSize() {
    return {kDesignWidth, *formHeight(0, false, statusTop(kWaveGraph.height()))};
}

}  // namespace main_layout
