/*
 * Starts the reviewer: creates the Qt application, makes the program folder the current one, takes
 * the one-copy lock and runs the window until it closes. The folder has to be set first, because
 * "tmpwav" and the excerpt paths used later are relative to it. A second copy and an empty excerpt
 * list both end the process with exit code 0.
 */
#include "mainbas.h"

#include <QApplication>
#include <QDir>

#include <clocale>

#include "platform/instancelock.h"
#include "platform/paths.h"
#include "platform/ui/chinese_locale.h"
#include "platform/ui/dialogs.h"
#include "reviewer_title.h"
#include "reviewsegform.h"
#include "ui/core/globals.h"
#include "ui/core/second_start.h"

namespace reviewer {

int Main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::ui::useChineseLocale();
    std::setlocale(LC_NUMERIC, "C");  // the media player needs it after the application exists
    const auto folder = platform::paths::programFolder();
    QDir::setCurrent(QString::fromStdString(folder.string()));
    vtrmain::g_szAppPath = QDir::currentPath();
    // Skins in the program folder win; else the installed ones.
    vtrmain::g_szInterfaceRoot =
        QString::fromStdString(platform::paths::resourcePath("vtrinterface").string());

    platform::process::InstanceLock lock("cvnreviewer", folder);
    if (!lock.acquired()) {
        platform::ui::messageBox(vtrmain::secondStartAdvice(QString::fromUtf8("Corvane英语听力dov"),
                                                            vtrmain::ProgramNaming::Quoted),
                                 kTitle);
        return 0;
    }
    QDir().mkpath("tmpwav");

    // Declared after the lock, so the window is destroyed first and the lock object outlives it.
    ReviewSegForm window;
    if (!window.Form_Load()) return 0;
    window.show();
    return app.exec();
}

}  // namespace reviewer
