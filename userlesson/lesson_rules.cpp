/*
 * Checks and converts what the lesson dialogs collect: names and boxes give a message or none, an
 * offset text gives milliseconds, and edited lines give the bytes of a line file.
 */
#include "userlesson/lesson_rules.h"

#include <QRegularExpression>

#include <cmath>

#include "platform/codepage.h"
#include "platform/utf8_text.h"

namespace userlesson {

namespace {

using platform::msg;

}  // namespace

bool isValidLessonName(const QString& name) {
    static const QString forbidden = "\"*/:<>?\\|";
    for (QChar c : name)
        if (forbidden.contains(c)) return false;
    return true;
}

QString newLessonProblem(const QString& mp3, const QString& secondFile, const QString& name) {
    if (mp3.isEmpty()) return msg("您还没有指定MP3文件");
    if (secondFile.isEmpty()) return msg("您还没有指定LRC文件");
    if (name.isEmpty()) return msg("您还没有指定书名");
    if (!isValidLessonName(name))
        return msg(
            "课文名必须能够为文件名，因此不能包含“,”“?”“:”“!"
            "”等不能在文件名中出现的字符。请重新起一个课文名。");
    return {};
}

int offsetFromBox(const QString& box, bool earlier) {
    const QString t = box.trimmed();
    if (t.isEmpty()) return 0;
    // Only a leading number counts: 250ms gives 250, and 1e3 gives 1.
    static const QRegularExpression leadingNumber(R"(^[+-]?(\d+\.?\d*|\.\d+))");
    const QRegularExpressionMatch m = leadingNumber.match(t);
    if (!m.hasMatch()) return 0;
    const double v = std::nearbyint(m.captured(0).toDouble());
    // More than 24 hours (86,400,000 ms) counts as no offset, which also keeps the cast within
    // int.
    if (!std::isfinite(v) || std::fabs(v) > 24.0 * 3600 * 1000) return 0;
    const int ms = static_cast<int>(v);
    return earlier ? -ms : ms;
}

QByteArray lineFileFromLines(const QStringList& lines, int maxBytes) {
    QByteArray out;
    for (const QString& line : lines) {
        std::string ansi = platform::codepage::utf8ToAnsi(line.toStdString());
        // find() returns npos when there is no NUL, and min() then keeps the full size.
        ansi.resize(std::min(ansi.find('\0'), ansi.size()));
        ansi.resize(platform::codepage::cutPoint(ansi, static_cast<std::size_t>(maxBytes)));
        // Blankness is judged after the cuts, so three spaces and a word cut at 3 bytes leave no
        // line.
        if (QString::fromStdString(platform::codepage::ansiToUtf8(ansi)).trimmed().isEmpty()) continue;
        out.append(ansi.data(), static_cast<qsizetype>(ansi.size()));
        out.append("\r\n");
    }
    return out;
}

}  // namespace userlesson
