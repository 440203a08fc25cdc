// A test aid for callers: each string of an array shown in a message box.
#include <QString>

#include "platform/codepage.h"
#include "platform/ui/dialogs.h"
#include "qbank/qbank_exports.h"

CVN_EXPORT void CVN_STDCALL vcTestStringArray(const char* const* strings, int count) {
    for (int i = 0; strings && i < count; ++i)
        platform::ui::messageBox(
            QString::fromStdString(platform::codepage::ansiToUtf8(platform::codepage::fromC(strings[i]))),
            QString());
}
