// Canvas handle table, the recording canvas and the QPainter canvas.
#include "platform/canvas.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <map>
#include <mutex>

#include "platform/codepage.h"

namespace platform::canvas {
namespace {

std::mutex gMutex;
std::map<int, Canvas*> gCanvases;
int gNext = 0x1000;  // far from small integers a caller might pass by mistake

QColor toQColor(Bgr c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QString toQString(std::string_view ansi) {
    return QString::fromStdString(codepage::ansiToUtf8(ansi));
}

}  // namespace

Canvas::~Canvas() = default;

void RecordingCanvas::drawLine(int x1, int y1, int x2, int y2) {
    ops.push_back({Op::Line, x1, y1, x2, y2, pen_, {}, 0});
}

void RecordingCanvas::fillRect(int x, int y, int width, int height, Bgr colour) {
    ops.push_back({Op::Rect, x, y, x + width, y + height, colour, {}, 0});
}

void RecordingCanvas::drawText(int x, int y, std::string_view ansiText) {
    ops.push_back({Op::Text, x, y, x, y, text_, std::string(ansiText), style_});
}

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(painter) {}
PainterCanvas::~PainterCanvas() = default;

void PainterCanvas::setPen(Bgr colour, int width) {
    pen_ = colour;
    penWidth_ = width;
    painter_.setPen(QPen(toQColor(colour), width));
}

void PainterCanvas::drawLine(int x1, int y1, int x2, int y2) {
    painter_.drawLine(x1, y1, x2, y2);
}

void PainterCanvas::fillRect(int x, int y, int width, int height, Bgr colour) {
    painter_.fillRect(x, y, width, height, toQColor(colour));
}

void PainterCanvas::drawText(int x, int y, std::string_view ansiText) {
    QPen saved = painter_.pen();
    painter_.setPen(toQColor(text_));
    QFontMetrics fm(painter_.font());
    painter_.drawText(x, y + fm.ascent(), toQString(ansiText));
    painter_.setPen(saved);
}

void PainterCanvas::setTextColour(Bgr colour) {
    text_ = colour;
}

void PainterCanvas::setTransparentBackground(bool transparent) {
    painter_.setBackgroundMode(transparent ? Qt::TransparentMode : Qt::OpaqueMode);
}

void PainterCanvas::setFont(std::string_view family, int pixelSize, bool bold) {
    QFont f(QString::fromStdString(codepage::ansiToUtf8(family)));
    if (pixelSize > 0) f.setPixelSize(pixelSize);
    f.setBold(bold);
    painter_.setFont(f);
}

unsigned PainterCanvas::fontStyle() const {
    const QFont& f = painter_.font();
    return (f.bold() ? kFontBold : 0u) | (f.italic() ? kFontItalic : 0u) |
           (f.underline() ? kFontUnderline : 0u) | (f.strikeOut() ? kFontStrikeOut : 0u);
}

void PainterCanvas::setFontStyle(unsigned style) {
    QFont f = painter_.font();
    f.setBold((style & kFontBold) != 0);
    f.setItalic((style & kFontItalic) != 0);
    f.setUnderline((style & kFontUnderline) != 0);
    f.setStrikeOut((style & kFontStrikeOut) != 0);
    painter_.setFont(f);
}

void PainterCanvas::saveState() {
    painter_.save();
    saved_.push_back({pen_, penWidth_, text_});
}

void PainterCanvas::restoreState() {
    if (saved_.empty()) return;
    painter_.restore();
    pen_ = saved_.back().pen;
    penWidth_ = saved_.back().penWidth;
    text_ = saved_.back().text;
    saved_.pop_back();
}

int PainterCanvas::textWidth(std::string_view ansiText) const {
    return QFontMetrics(painter_.font()).horizontalAdvance(toQString(ansiText));
}

int PainterCanvas::textHeight(std::string_view ansiText) const {
    return QFontMetrics(painter_.font()).height();
}

int registerCanvas(Canvas* canvas) {
    std::lock_guard lock(gMutex);
    int h = ++gNext;
    gCanvases[h] = canvas;
    return h;
}

void unregisterCanvas(int handle) {
    std::lock_guard lock(gMutex);
    gCanvases.erase(handle);
}

Canvas* canvasFor(std::intptr_t handle) {
    std::lock_guard lock(gMutex);
    auto it = gCanvases.find(static_cast<int>(handle));
    return (it == gCanvases.end() || static_cast<std::intptr_t>(it->first) != handle) ? nullptr : it->second;
}

}  // namespace platform::canvas
