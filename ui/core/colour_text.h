// Colours as the pages write them: the suite keeps colours in blue-green-red
// byte order, a page wants red-green-blue hex.
#pragma once

#include <QString>

namespace comFunctions {

QString BgrHexToRgbHex(const QString& hex);
QString ColorToHtmlHex(int colour);

}  // namespace comFunctions
