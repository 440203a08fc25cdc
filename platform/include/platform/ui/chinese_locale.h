// The program's language wherever Qt draws text: Chinese (China). Every program of
// the suite calls this once, right after it makes its application object.
#pragma once

#include "platform/export.h"

namespace platform::ui {

// Makes Chinese (China) the default locale, installs Qt's own Chinese catalogue
// (Debian's qt6-translations-l10n; without it those texts stay English) and ours
// for the file dialog's texts that catalogue lacks, and has every Qt file dialog
// show sizes and dates in the default locale. The C library's locale is left as
// it is (the media player needs LC_NUMERIC "C"). A second call does nothing.
PLATFORM_API void useChineseLocale();

}  // namespace platform::ui
