// The reviewer's program title, which its window and every message box carry.
#pragma once

#include <QString>

namespace reviewer {

inline const QString kTitle = QString::fromUtf8("Corvanedov");

}  // namespace reviewer
