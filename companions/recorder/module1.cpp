#include "module1.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <clocale>

#include "platform/instancelock.h"
#include "platform/paths.h"
#include "platform/ui/chinese_locale.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/titles.h"
#include "playfileform.h"
#include "recorder_state.h"
#include "ui/bindings/qbsupervtr2013.h"
#include "ui/core/second_start.h"

namespace recorder {

namespace ui = platform::ui;

HiddenWindows::HiddenWindows() : HidedForm(new QWidget), hidedFormIn(new QWidget) {
    HidedForm->setWindowTitle("qbvtr-recorder");
    hidedFormIn->setWindowTitle("Form1");
    const auto nothing = [](unsigned, ui::MessageParam, ui::MessageParam) -> ui::MessageResult { return 0; };
    hided = ui::registerWindow(nothing, HidedForm);
    hidedIn = ui::registerWindow(nothing, hidedFormIn);
    ui::publishTitle(hided, "qbvtr-recorder");
}

HiddenWindows::~HiddenWindows() {
    ui::withdrawTitles(hided);
    delete HidedForm;
    delete hidedFormIn;
}

int Main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::ui::useChineseLocale();
    std::setlocale(LC_NUMERIC, "C");  // the media player needs it after the application exists
    const auto folder = platform::paths::programFolder();
    platform::process::InstanceLock lock("cvnrecorder", folder);
    if (!lock.acquired()) {
        ui::messageBox(
            vtrmain::secondStartAdvice(QString::fromUtf8("录音机"), vtrmain::ProgramNaming::Quoted), kTitle);
        return 0;
    }
    QDir::setCurrent(QString::fromStdString(folder.string()));
    g_szRecorderFolder = QDir::currentPath();
    if (g_szRecorderFolder.size() > 1 && g_szRecorderFolder.endsWith('/')) g_szRecorderFolder.chop(1);
    QDir().mkpath("tmpwav");
    if (bindings::qbsupervtr::vcCanRun(1).value_or(0) == 0) return 0;

    HiddenWindows hidden;
    bindings::qbsupervtr::vcSetWaveInAndOutWndProc(hidden.hided, hidden.hidedIn);
    PlayFileForm window;
    window.Form_Load();
    window.show();
    return app.exec();
}

}  // namespace recorder
