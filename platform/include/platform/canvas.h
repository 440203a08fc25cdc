// Drawing targets that cross the library boundary as integer "device context"
// handles: the libraries draw waveforms and texts through this interface and
// never include widget headers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

class QPainter;

namespace platform::canvas {

// Colours are integers in blue-green-red byte order (0x00BBGGRR), as the suite passes them.
using Bgr = std::uint32_t;

// Styles of a canvas font; the bits combine.
inline constexpr unsigned kFontBold = 1;
inline constexpr unsigned kFontItalic = 2;
inline constexpr unsigned kFontUnderline = 4;
inline constexpr unsigned kFontStrikeOut = 8;

class PLATFORM_API Canvas {
public:
    virtual ~Canvas();
    // Current pen for lines (colour, width in pixels).
    virtual void setPen(Bgr colour, int width) = 0;
    virtual Bgr penColour() const = 0;
    virtual int penWidth() const = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void fillRect(int x, int y, int width, int height, Bgr colour) = 0;
    // Text in the ANSI code page at (x, y) = top-left of the text.
    virtual void drawText(int x, int y, std::string_view ansiText) = 0;
    virtual void setTextColour(Bgr colour) = 0;
    virtual void setTransparentBackground(bool transparent) = 0;
    virtual void setFont(std::string_view family, int pixelSize, bool bold) = 0;
    virtual int textWidth(std::string_view ansiText) const = 0;
    virtual int textHeight(std::string_view ansiText) const = 0;
    // The colour text is drawn in (the font's colour).
    virtual Bgr textColour() const { return 0; }
    // The style bits of the current font; setting them keeps its family and size.
    virtual unsigned fontStyle() const { return 0; }
    virtual void setFontStyle(unsigned style) {}
    // Keep and bring back the pen, text colour and font around a change meant for
    // one drawing only (pairs nest).
    virtual void saveState() {}
    virtual void restoreState() {}
};

// A canvas that records what is drawn, for tests; text is measured as
// 8 pixels per byte and 16 pixels per line. Text keeps its colour and font style.
class PLATFORM_API RecordingCanvas : public Canvas {
public:
    struct Op {
        enum Kind { Line, Rect, Text } kind;
        int x1, y1, x2, y2;
        Bgr colour;
        std::string text;
        unsigned style;
    };
    void setPen(Bgr colour, int width) override {
        pen_ = colour;
        penWidth_ = width;
    }
    Bgr penColour() const override { return pen_; }
    int penWidth() const override { return penWidth_; }
    void drawLine(int x1, int y1, int x2, int y2) override;
    void fillRect(int x, int y, int width, int height, Bgr colour) override;
    void drawText(int x, int y, std::string_view ansiText) override;
    void setTextColour(Bgr colour) override { text_ = colour; }
    void setTransparentBackground(bool) override {}
    void setFont(std::string_view, int, bool bold) override { style_ = bold ? kFontBold : 0u; }
    int textWidth(std::string_view ansiText) const override { return 8 * static_cast<int>(ansiText.size()); }
    int textHeight(std::string_view) const override { return 16; }
    Bgr textColour() const override { return text_; }
    unsigned fontStyle() const override { return style_; }
    void setFontStyle(unsigned style) override { style_ = style; }

    std::vector<Op> ops;

private:
    Bgr pen_ = 0;
    int penWidth_ = 1;
    Bgr text_ = 0;
    unsigned style_ = 0;
};

// A canvas over a QPainter (a widget's paint event, an image, a printer page).
class PLATFORM_API PainterCanvas : public Canvas {
public:
    explicit PainterCanvas(QPainter& painter);
    ~PainterCanvas() override;
    void setPen(Bgr colour, int width) override;
    Bgr penColour() const override { return pen_; }
    int penWidth() const override { return penWidth_; }
    void drawLine(int x1, int y1, int x2, int y2) override;
    void fillRect(int x, int y, int width, int height, Bgr colour) override;
    void drawText(int x, int y, std::string_view ansiText) override;
    void setTextColour(Bgr colour) override;
    void setTransparentBackground(bool transparent) override;
    void setFont(std::string_view family, int pixelSize, bool bold) override;
    int textWidth(std::string_view ansiText) const override;
    int textHeight(std::string_view ansiText) const override;
    Bgr textColour() const override { return text_; }
    unsigned fontStyle() const override;
    void setFontStyle(unsigned style) override;
    void saveState() override;
    void restoreState() override;

private:
    struct Saved {
        Bgr pen;
        int penWidth;
        Bgr text;
    };
    QPainter& painter_;
    std::vector<Saved> saved_;
    Bgr pen_ = 0;
    int penWidth_ = 1;
    Bgr text_ = 0;
};

// The handle table: a canvas is lent to the libraries as a small positive
// integer for as long as it is registered. Unknown handles give nullptr.
PLATFORM_API int registerCanvas(Canvas* canvas);
PLATFORM_API void unregisterCanvas(int handle);
PLATFORM_API Canvas* canvasFor(std::intptr_t handle);

// Registers a canvas for the lifetime of this object.
class ScopedCanvasHandle {
public:
    explicit ScopedCanvasHandle(Canvas& canvas) : handle_(registerCanvas(&canvas)) {}
    ~ScopedCanvasHandle() { unregisterCanvas(handle_); }
    ScopedCanvasHandle(const ScopedCanvasHandle&) = delete;
    ScopedCanvasHandle& operator=(const ScopedCanvasHandle&) = delete;
    int handle() const { return handle_; }

private:
    int handle_;
};

}  // namespace platform::canvas
