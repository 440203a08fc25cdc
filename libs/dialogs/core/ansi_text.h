// Texts cross the library's exports in the ANSI code page; the windows show QStrings.
#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace lexpad {

inline QString fromAnsi(std::string_view ansi) {
    return QString::fromStdString(platform::codepage::ansiToUtf8(ansi));
}

inline std::string toAnsi(const QString& text) {
    return platform::codepage::utf8ToAnsi(text.toStdString());
}

}  // namespace lexpad
