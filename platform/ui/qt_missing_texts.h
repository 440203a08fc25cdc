// The few texts of Qt's file dialogs that Qt's own Chinese catalogue lacks (the
// file icon provider's kinds, "Folder" and the like), in Chinese.
#pragma once

#include <QTranslator>

namespace platform::ui {

class QtMissingTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};

}  // namespace platform::ui
