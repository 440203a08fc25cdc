// Sentence layout with real fonts: every collected rectangle is found again by
// the hit test, English and Chinese alike.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "fill_unit.h"
#include "long_text.h"
#include "platform/codepage.h"
#include "qt_app.h"

namespace {

using lexpad::CLongText;
using lexpad::TextRect;

// With real fonts every collected rectangle is hit at its corners by its own
// word, except a left corner on the right edge of a word directly before it.
TEST(LongText, RealFontsHitEveryCollectedWordAtItsCorners) {
    cvn::test::guiApp();
    QImage image(420, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    platform::canvas::PainterCanvas canvas(painter);
    const std::string text = platform::codepage::utf8ToAnsi(
        "It's \x01time\x02 to \x03look up\x04 words, again and again: don't stop!\r\n"
        "我们今天学习英语单词，We learn English每天 and 中文句子很长很长很长很长很长很长。");
    for (const char* family : {"DejaVu Sans", "WenQuanYi Micro Hei"}) {
        canvas.setFont(family, 17, false);
        CLongText layout;
        layout.text = text;
        layout.canvas = &canvas;
        layout.doubleByteWidth = canvas.textWidth(platform::codepage::utf8ToAnsi("我"));
        const int flags = lexpad::kChooseAllWords | lexpad::kDrawChosenWords | 6;
        const int edge = 300;
        layout.Draw(true, edge, flags, true, 5, 5, 5, 0, 128, 0);
        const auto& rects = layout.rectangles();
        ASSERT_GT(rects.size(), 15u);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const TextRect& r = rects[i];
            const bool joined = i > 0 && rects[i - 1].right == r.left && rects[i - 1].top == r.top;
            for (const auto& [x, y] : {std::pair{r.left, r.top}, std::pair{r.right, r.top},
                                       std::pair{r.left, r.bottom}, std::pair{r.right, r.bottom}}) {
                const int hit = layout.HitTestWord(x, y, edge, flags, 5, 5, 5, 0);
                ASSERT_NE(hit, -1) << family << " word " << i << " at " << x << "," << y;
                const std::string word = text.substr(hit >> 16, hit & 0xFFFF);
                const std::size_t expected = joined && x == r.left ? i - 1 : i;
                EXPECT_EQ(word, layout.words()[expected])
                    << family << " word " << i << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(lexpad::fillUnitsOf(layout).size(), rects.size());
    }
}

}  // namespace
