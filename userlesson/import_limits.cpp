#include "userlesson/import_limits.h"

#include <QFile>

namespace userlesson {
namespace {

QString msg(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A size as the learner reads it: KB below a megabyte, else MB with one decimal.
QString sizeText(qint64 bytes) {
    if (bytes < 1024 * 1024) return QString("%1 KB").arg((bytes + 1023) / 1024);
    return QString("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

// The counting state of one line, fed unit by unit.
class LineCounter {
public:
    void feed(char16_t unit) {
        if (unit == u'\n' || unit == u'\r') {
            endLine();
            return;
        }
        if (!started_ && (unit == u' ' || unit == u'\t')) return;
        if (!started_) title_ = unit == u'$';
        started_ = true;
        bracket_ = bracket_ || unit == u']';
        colon_ = colon_ || unit == u':';
    }
    qint64 finish() {
        endLine();
        return lines_;
    }

private:
    void endLine() {
        // The importer's rule: a title line, or a line with "]" and ":".
        if (started_ && (title_ || (bracket_ && colon_))) ++lines_;
        started_ = title_ = bracket_ = colon_ = false;
    }
    bool started_ = false, title_ = false, bracket_ = false, colon_ = false;
    qint64 lines_ = 0;
};

}  // namespace

qint64 countLrcRecordLines(const QString& lrcPath) {
    QFile file(lrcPath);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    LineCounter counter;
    // UTF-16 (little-endian, with its mark) is read by units; any other text by
    // bytes, where "]", ":" and line ends never stand inside a character.
    const QByteArray mark = file.read(2);
    const bool utf16 = mark == QByteArray("\xFF\xFE", 2);
    QByteArray carried = utf16 ? QByteArray() : mark;
    for (;;) {
        QByteArray block = file.read(1 << 20);
        const bool last = block.isEmpty();
        block.prepend(carried);
        carried.clear();
        if (utf16) {
            if (block.size() % 2) {
                carried = block.right(1);  // half a unit: the next block has the rest
                block.chop(1);
            }
            for (qsizetype i = 0; i + 1 < block.size(); i += 2)
                counter.feed(char16_t(quint8(block[i]) | quint8(block[i + 1]) << 8));
        } else {
            for (char c : block) counter.feed(char16_t(quint8(c)));
        }
        if (last) break;
    }
    if (file.error() != QFileDevice::NoError) return -1;
    return counter.finish();
}

QString lrcImportRefusal(qint64 lines, qint64 freeBytes) {
    if (lines > kMostImportedLines)
        return msg("歌词（LRC）文件有 %1 行带时间的句子，一篇自建课文最多只能有 %2 个句子。")
            .arg(lines)
            .arg(kMostImportedLines);
    const qint64 needed = lines * kRecordBytes;
    if (freeBytes >= 0 && needed > freeBytes)
        return msg("歌词（LRC）文件有 %1 行带时间的句子，导入后的课文需要 %2 磁盘空间，"
                   "而课文所在的磁盘只剩下 %3。请先腾出一些磁盘空间。")
            .arg(lines)
            .arg(sizeText(needed), sizeText(freeBytes));
    return {};
}

}  // namespace userlesson
