// Draws the suite's own skin pictures at build time: the border pieces of the
// player windows, a frame line on the window's outer side and nothing elsewhere,
// so that tiled edges join without seams.
//   cvn_skin_maker <folder>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>

namespace {

const QColor kOuter(31, 58, 104);
const QColor kInner(92, 132, 190);
constexpr int kLine = 3;  // the frame's width in pixels: one dark line, two lighter ones

enum Side { Left = 1, Right = 2, Top = 4, Bottom = 8 };

// The frame lines of the given sides of a piece; the rest stays transparent.
QImage piece(int width, int height, int sides) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (int i = 0; i < kLine; ++i) {
        p.setPen(i == 0 ? kOuter : kInner);
        if (sides & Left) p.drawLine(i, 0, i, height - 1);
        if (sides & Right) p.drawLine(width - 1 - i, 0, width - 1 - i, height - 1);
        if (sides & Top) p.drawLine(0, i, width - 1, i);
        if (sides & Bottom) p.drawLine(0, height - 1 - i, width - 1, height - 1 - i);
    }
    return image;
}

struct Piece {
    const char* name;
    int width, height, sides;
};

// The pieces and their sizes as the player windows' designs place them.
constexpr Piece kPieces[] = {
    {"ImgLeft", 10, 97, Left},
    {"ImgRight", 15, 139, Right},
    {"ImgDown", 318, 27, Bottom},
    {"ImgTop", 168, 70, Top},
    {"ImgDownLeft", 177, 61, Left | Bottom},
    {"ImgDownRight", 96, 50, Right | Bottom},
    {"imgTopRight", 139, 80, Top | Right},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cvn_skin_maker <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cvn_skin_maker: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const Piece& p : kPieces) {
        const QString file = folder + "/" + p.name + ".png";
        if (!piece(p.width, p.height, p.sides).save(file, "PNG")) {
            std::fprintf(stderr, "cvn_skin_maker: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
