/*
 * Splits milliseconds by whole division, so nothing rounds up: 61999 gives "01:01" and "01:01:9".
 */
#include "ui/core/time_text.h"

namespace vtrmain {

QString FormatTimeMmSs(int ms) {
    return QString("%1:%2").arg(ms / 60000, 2, 10, QChar('0')).arg((ms % 60000) / 1000, 2, 10, QChar('0'));
}

QString FormatTimeMmSsD(int ms) {
    return FormatTimeMmSs(ms) + ":" + QString::number((ms % 1000) / 100);
}

}  // namespace vtrmain
