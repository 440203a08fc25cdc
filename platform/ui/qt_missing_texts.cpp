#include "qt_missing_texts.h"

#include <cstring>

namespace platform::ui {

namespace {

struct MissingText {
    const char* context;
    const char* source;
    const char* chinese;
};

// The kinds the file dialog's type column shows on Linux besides the files' own types.
constexpr MissingText kMissingTexts[] = {
    // clang-format off
    {"QAbstractFileIconProvider", "Folder", "文件夹"},
    {"QAbstractFileIconProvider", "Drive", "驱动器"},
    {"QAbstractFileIconProvider", "Shortcut", "快捷方式"},
    {"QAbstractFileIconProvider", "Unknown", "未知"},
    // clang-format on
};

}  // namespace

QString QtMissingTexts::translate(const char* context, const char* sourceText, const char*, int) const {
    if (!context || !sourceText) return {};
    for (const MissingText& text : kMissingTexts)
        if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0)
            return QString::fromUtf8(text.chinese);
    return {};
}

}  // namespace platform::ui
