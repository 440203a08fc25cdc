// Phonetics are kept as the suite's phonetic code text (brackets included) in
// every saved text and file; labels show them as IPA in a font that has the
// symbols. Every dialog shows phonetics through these functions.
#pragma once

#include <QFont>
#include <QString>

#include <string>
#include <string_view>

class QLabel;

namespace lexpad {

// The IPA form of a phonetic code text (ANSI).
QString phoneticDisplayText(std::string_view code);
// The font of phonetic labels.
QFont phoneticFont(int pixelSize, bool bold);
// Shows the code as IPA in the label and keeps the code with it.
void showPhonetic(QLabel* label, std::string_view code);
// The code a label shows ("" when it shows none).
std::string phoneticOf(const QLabel* label);

}  // namespace lexpad
