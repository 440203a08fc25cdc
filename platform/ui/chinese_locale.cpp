/*
 * Makes Chinese the default locale and installs the translators for Qt's own texts, once per
 * process and only when an application object exists.
 */
#include "platform/ui/chinese_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "file_dialog_locale.h"
#include "qt_missing_texts.h"

namespace platform::ui {

void useChineseLocale() {
    static bool done = false;
    // A call before the application exists returns without setting done, so a later call still
    // does the work.
    if (done || !QCoreApplication::instance()) return;
    done = true;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* qtTexts = new QTranslator(QCoreApplication::instance());
    if (qtTexts->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    else
        delete qtTexts;
    // Installed last, so asked first; it answers only the texts Qt's catalogue lacks.
    QCoreApplication::installTranslator(new QtMissingTexts(QCoreApplication::instance()));
    showFileDialogsInDefaultLocale();
}

}  // namespace platform::ui
