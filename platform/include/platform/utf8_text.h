// The programs' own texts, written in the sources as UTF-8 literals, as Qt strings.
#pragma once

#include <QString>

namespace platform {

inline QString msg(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace platform
