/*
 * Computes where the lesson window's controls go, turning design measures in twips into pixels.
 * Fixed controls come from a table looked up by name, while sizedLayout derives the rest from the
 * window's present width and height. Nothing here touches a widget or keeps the window's size, so
 * the caller must ask again after a resize.
 */
#include "lesson/lesson_layout.h"

#include <algorithm>

#include "ui/core/twips.h"

namespace lesson {

namespace {

using cvn::twipsToPixels;

// A design rectangle in twips as pixels.
QRect tw(int left, int top, int width, int height) {
    // Position and size are converted separately; at 15 twips a pixel, 300, 555, 360, 360 becomes
    // a 24 pixel square at 20, 37.
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

}  // namespace

const std::vector<DesignPlace>& fixedPlaces() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // btThink and btStopThinking share one place on purpose of the layout: showing both would
    // stack them.
    static const std::vector<DesignPlace> places{
        {"btPlay", tw(300, 555, 360, 360)},          {"btRepeatSentence", tw(705, 555, 360, 360)},
        {"btAutoRepeat", tw(1110, 555, 360, 360)},   {"btPlaySentence", tw(1530, 555, 360, 360)},
        {"btABRepeatA", tw(2040, 555, 360, 360)},    {"btABRepeatB", tw(2460, 555, 360, 360)},
        {"btPause", tw(3000, 555, 360, 360)},        {"btStop", tw(3420, 555, 360, 360)},
        {"btPrev", tw(3870, 555, 360, 360)},         {"btNext", tw(4290, 555, 360, 360)},
        {"btMarkSentence", tw(4740, 555, 360, 360)}, {"btDigest", tw(5160, 555, 360, 360)},
        {"btTools", tw(5580, 570, 360, 360)},        {"cbSpeed", tw(6150, 585, 1245, 315)},
        {"btSpell", tw(420, 1560, 1350, 600)},       {"btSpeak", tw(420, 2280, 1350, 555)},
        {"btThink", tw(420, 2970, 1350, 540)},       {"btStopThinking", tw(420, 2970, 1350, 540)},
        {"btWordSummary", tw(420, 3615, 1350, 555)}, {"btSetting", tw(450, 4200, 1350, 600)},
        {"btBrowse", tw(6510, 6690, 1350, 570)},     {"separator1", tw(480, 5730, 1200, 30)},
        {"ckShowEnglish", tw(570, 5910, 210, 210)},  {"ckShowChinese", tw(570, 6210, 210, 210)},
        {"ckShowComment", tw(570, 6510, 210, 210)},  {"separator2", tw(480, 6870, 1200, 30)},
        {"rbSeperate", tw(570, 7050, 180, 180)},     {"rbMix", tw(570, 7320, 180, 180)},
        {"lbTitle", tw(600, 156, 1700, 255)},        {"btWinNormal", tw(9600, 90, 270, 285)},
        {"btWinHelp", tw(10530, 120, 285, 285)},     {"btWinMin", tw(10845, 120, 300, 285)},
        {"btWinMax", tw(11190, 120, 270, 285)},      {"btWinClose", tw(11490, 120, 285, 285)},
    };
    return places;
}

QRect fixedPlace(const QString& name) {
    // The first match wins, and an unknown name gives a null rectangle, which a caller should test
    // before using it.
    for (const DesignPlace& place : fixedPlaces())
        if (name == QLatin1String(place.name)) return place.rect;
    return {};
}

QString toolTipOf(const QString& tag) {
    // Three tips break before their closing bracket, as the suite's tips always did.
    static const std::vector<std::pair<const char*, const char*>> tips{
        {"btPlay", "播放(快捷键：F)"},
        {"btRepeatSentence", "复读当前句(快捷键：R\n)"},
        {"btAutoRepeat", "逐句复读播放"},
        {"btPlaySentence", "播放当前句(快捷键：G 或回车)"},
        {"btABRepeatA", "设置复读起点(快捷键：A)"},
        {"btABRepeatB", "设置复读终点(快捷键：B)"},
        {"btPause", "暂停(快捷键：D\n)"},
        {"btStop", "停止(快捷键：S\n)"},
        {"btPrev", "上一句(快捷键：H)"},
        {"btNext", "下一句(快捷键：J)"},
        {"btMarkSentence", "标记/取消标记当前句子(快捷键：M)"},
        {"btDigest", "摘录当前句子(快捷键：F9)"},
        {"btTools", "更多功能"},
    };
    for (const auto& [name, tip] : tips)
        if (tag == QLatin1String(name)) return QString::fromUtf8(tip);
    return {};
}

SizedLayout sizedLayout(int width, int height) {
    SizedLayout l;
    const int left = twipsToPixels(2250);
    // Leaves 17 pixels free on the right: a window 800 wide gives 800 - 17 - 150 = 633. The three
    // sound strips and the lesson pane share this left edge and width.
    const int stripWidth = width - twipsToPixels(255) - left;
    l.waveGraph = QRect(left, twipsToPixels(1380), stripWidth, twipsToPixels(765));
    l.marks = QRect(left, twipsToPixels(2130), stripWidth, twipsToPixels(135));
    l.wholeFile = QRect(left, twipsToPixels(2250), stripWidth, twipsToPixels(195));
    const int scriptTop = twipsToPixels(2520);
    // The pane takes the height left above a 40 pixel bottom margin: 600 - 40 - 168 = 392. Below a
    // height of 208 the difference would be negative, so it stops at 0.
    l.script = QRect(left, scriptTop, stripWidth, std::max(0, height - twipsToPixels(600) - scriptTop));
    l.rulerLabelTop = twipsToPixels(1110);
    // The status line hangs 27 pixels above the bottom edge, at 573 in a window 600 high.
    const int statusTop = height - twipsToPixels(405);
    const QRect info0 = tw(9360, 0, 1875, 255);
    // Only the design's width and height are used; the left edge follows the window, keeping 50
    // pixels free on the right: 800 - 125 - 50 = 625.
    l.info0 = QRect(width - info0.width() - twipsToPixels(750), statusTop, info0.width(), info0.height());
    l.curSentenceNo = QRect(twipsToPixels(810), statusTop, twipsToPixels(2505), twipsToPixels(255));
    l.total = QRect(twipsToPixels(3240), statusTop, twipsToPixels(1275), twipsToPixels(255));
    l.info2 =
        QRect(twipsToPixels(4740), statusTop, twipsToPixels(5865) - twipsToPixels(750), twipsToPixels(255));
    // Width 0 at the left edge of info2: this field has a position but takes no room.
    l.info1 = QRect(l.info2.left(), statusTop, 0, twipsToPixels(255));
    const QRect hotkey = tw(10590, 660, 1005, 255);
    l.hotkey =
        QRect(width - hotkey.width() - twipsToPixels(405), hotkey.top(), hotkey.width(), hotkey.height());
    // The window buttons keep their distance from the right edge (design twips).
    l.winMin = width - twipsToPixels(1155);
    // One value serves both the maximise and the restore button, so they take the same spot. At
    // the design width it is 800 - 54 = 746, the table's place for btWinMax.
    l.winMaxOrNormal = width - twipsToPixels(810);
    l.winClose = width - twipsToPixels(510);
    l.winHelp = width - twipsToPixels(1470);
    return l;
}

}  // namespace lesson
