// Qt's own texts (the file dialog's "Look in" and "File name", the Yes, No, OK and
// Cancel buttons, the context menus of text boxes) in Chinese, as the rest of the
// suite is: every program of the suite links this library, so each one gets them
// when it makes its application object, without a line in its own start-up.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

void installQtChineseTexts() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The Debian package qt6-translations-l10n holds the catalogue; without it Qt speaks English.
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installQtChineseTexts)
