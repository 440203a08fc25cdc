/*
 * Supplies the offset box's texts and turns the typed answer into nothing, a refusal or a shift.
 * The answer is trimmed, its leading number read, and that value checked against the video's
 * length before rounding.
 */
#include "subtitle_offset.h"

#include <cmath>

namespace lesson::video {

QString offsetPrompt() {
    return QString::fromUtf8(
        "请输入字幕的误差时间("
        "单位：毫秒，正数表示现有字幕比视频提前的毫秒数，负数表示现有字幕比视频落后的毫秒数）");
}

QString offsetCaption() {
    return QString::fromUtf8("字幕时间误差调整");
}

QString offsetOnlyWhenIdleMessage() {
    return QString::fromUtf8("只能在静止状态下才能调整字幕误差,请先停止播放。");
}

QString offsetRefusedMessage() {
    return QString::fromUtf8("误差时间输入错误");
}

namespace {

// The decimal number at the start of text (optional sign, digits, optional
// fraction); 0 when the text does not start with one.
double leadingNumber(const QString& text) {
    int i = 0;
    const int n = static_cast<int>(text.size());
    QString number;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) number += text[i++];
    bool digits = false;
    // isDigit also accepts digits of other scripts; the bound of 128 leaves only 0 to 9.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        number += text[i++];
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        number += text[i++];
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            number += text[i++];
            digits = true;
        }
    }
    // A lone sign or point ends here as 0, which the caller refuses.
    if (!digits) return 0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

}  // namespace

OffsetAnswer readOffsetAnswer(const QString& answer, int fileLengthMs) {
    const QString text = answer.trimmed();
    if (text.isEmpty()) return {};
    const double value = leadingNumber(text);
    if (value == 0 || !std::isfinite(value) || std::fabs(value) > fileLengthMs)
        return {OffsetAnswer::Kind::Refused, 0};
    // The check above keeps the value within an int. In the default rounding mode 2.5 gives 2, and
    // 0.4 gives a Shift of 0.
    return {OffsetAnswer::Kind::Shift, static_cast<int>(std::nearbyint(value))};
}

}  // namespace lesson::video
