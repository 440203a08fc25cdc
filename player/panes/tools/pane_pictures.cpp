// Makes the pictures of the lesson panes at build time: the ten background
// textures "1.jpg" .. "10.jpg" that the display options offer, and "my4.jpg",
// the ruled paper under the comment pane. They are light enough for black text.
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kSize = 96;

// A small deterministic noise, so every build makes the same pictures.
std::uint32_t noise(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

int clamp(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

QRgb shade(QRgb base, int delta) {
    return qRgb(clamp(qRed(base) + delta), clamp(qGreen(base) + delta), clamp(qBlue(base) + delta));
}

// Texture n: a pale ground with one of five patterns.
QImage texture(int n) {
    static const QRgb grounds[] = {qRgb(250, 246, 232), qRgb(238, 246, 236), qRgb(236, 242, 250), qRgb(248, 240, 240),
                                   qRgb(244, 244, 244), qRgb(250, 248, 236), qRgb(240, 248, 248), qRgb(246, 240, 250),
                                   qRgb(242, 246, 238), qRgb(252, 244, 236)};
    const QRgb ground = grounds[(n - 1) % 10];
    QImage image(kSize, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int grain = static_cast<int>(noise(x, y, n) % 9) - 4;
            int pattern = 0;
            switch ((n - 1) % 5) {
                case 0:  // paper grain
                    break;
                case 1:  // fine diagonal lines
                    pattern = ((x + y) % 12 == 0) ? -10 : 0;
                    break;
                case 2:  // soft dots
                    pattern = (x % 16 == 8 && y % 16 == 8) ? -14 : 0;
                    break;
                case 3:  // woven squares
                    pattern = ((x / 8 + y / 8) % 2 == 0) ? -4 : 0;
                    break;
                case 4:  // gentle waves
                    pattern = static_cast<int>(4 * std::sin((x + 6 * std::sin(y / 9.0)) / 5.0));
                    break;
            }
            image.setPixel(x, y, shade(ground, grain + pattern));
        }
    }
    return image;
}

// The comment pane's paper: light grey with faint ruled lines.
QImage commentPaper() {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    const QRgb ground = qRgb(228, 228, 228);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int grain = static_cast<int>(noise(x, y, 99) % 5) - 2;
            image.setPixel(x, y, shade(ground, grain + (y % 24 == 23 ? -12 : 0)));
        }
    return image;
}

bool save(const QImage& image, const QString& path) {
    if (image.save(path, "JPG", 92)) return true;
    std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = save(commentPaper(), folder + "/my4.jpg");
    for (int n = 1; n <= 10; ++n) ok = save(texture(n), folder + QString("/%1.jpg").arg(n)) && ok;
    return ok ? 0 : 1;
}
