/*
 * Converts phonetic code for display and lets a label carry both forms: the reader sees the IPA
 * text, while the original bytes sit in a dynamic property, so phoneticOf never has to convert IPA
 * back.
 */
#include "phonetic_text.h"

#include <QLabel>
#include <QVariant>

#include "text/phonetic_code.h"

namespace lexpad {
namespace {
constexpr const char* kCodeProperty = "phoneticCode";
}

QString phoneticDisplayText(std::string_view code) {
    // The dictionary's phonetics are in the new style of the notation.
    const std::u16string text = PhoneticToUnicode(code, true);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QFont phoneticFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void showPhonetic(QLabel* label, std::string_view code) {
    if (!label) return;
    label->setProperty(kCodeProperty, QByteArray(code.data(), static_cast<qsizetype>(code.size())));
    label->setText(phoneticDisplayText(code));
}

std::string phoneticOf(const QLabel* label) {
    if (!label) return {};
    // A label that was never given a code lacks the property; the invalid QVariant yields an empty
    // array.
    return label->property(kCodeProperty).toByteArray().toStdString();
}

}  // namespace lexpad
