// Times as the windows write them: minutes and seconds ("mm:ss"), and
// with tenths ("mm:ss:d"); whole parts, at least two digits each.
#pragma once

#include <QString>

namespace vtrmain {

QString FormatTimeMmSs(int milliseconds);
QString FormatTimeMmSsD(int milliseconds);

}  // namespace vtrmain
