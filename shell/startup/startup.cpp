#include "shell/startup/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/cores.h"
#include "platform/instancelock.h"
#include "platform/leak_check.h"
#include "platform/net/urlreader.h"
#include "platform/paths.h"
#include "platform/ui/chinese_locale.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "platform/web/warm_engine.h"
#include "platform/web/webpane.h"
#include "player/core/player_options.h"
#include "player/core/player_state.h"
#include "shell/startup/association.h"
#include "shell/startup/data_folder.h"
#include "shell/startup/first_frame.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/lexpad2013.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/comfunctions.h"
#include "ui/core/early_digest.h"
#include "ui/core/globals.h"
#include "ui/core/second_start.h"
#include "ui/core/settings.h"
#include "ui/skin/cominterface.h"
#include "ui/windows/mainwindow.h"
#include "ui/windows/menuform.h"
#include "ui/windows/modal.h"
#include "ui/windows/tipsforms.h"

namespace vtrmain {

namespace {

using platform::msg;

constexpr int kTestPageBytes = 4800;
// The cores left to the window's start while the waveform is made.
constexpr int kCoresForTheWindow = 2;
constexpr int kCoresForAnEarlyDigest = 4;

QString dataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return QString::fromLocal8Bit(xdg);
    return QDir::homePath() + "/.local/share";
}

void createFolder(const QString& name) {
    // An existing file or folder of that name is left alone; failures are not fatal.
    const QString path = g_szAppPath + "/" + name;
    if (!QFileInfo::exists(path)) QDir().mkpath(path);
}

// The dictionary ships with the program; a copy in the program folder wins.
QString dictionaryFile(const char* name) {
    return QString::fromStdString(platform::paths::resourcePath(name).string());
}

void openSoundCentre() {
    g_hSndCenter = bindings::hxcomm::vcSndCenter_Open(-1, 16, 22050, 1).value_or(-1);
    if (g_hSndCenter <= 0) {
        std::fprintf(stderr, "cvnvtr3: the sound centre did not open; words will not be spoken\n");
        return;
    }
    if (bindings::hxcomm::vcSndCenter_IsTtsAvailable(g_hSndCenter).value_or(0) != 0)
        bindings::hxcomm::vcSndCenter_SetTtsVoiceName(g_hSndCenter,
                                                      GetUserSetting("TtsVoiceName", "Microsoft Sam"));

    // One word-pronunciation library: our own, else the vocabulary product's,
    // else the sentence product's.
    const QString folder = FindSndFolder();
    if (!folder.isEmpty()) {
        const QString index = comFunctions::FileExists(folder + "tamriknewsnd.idx")
                                  ? folder + "tamriknewsnd.idx"
                                  : folder + "samplewords.idx";
        bindings::hxcomm::vcSndCenter_AddSndLib(g_hSndCenter, index, folder, 0, 0);
        return;
    }
    if (comFunctions::AddVocabularySndLib(g_hSndCenter, 0)) return;
    const QString product = comFunctions::GetSentenceProductInstallPath();
    if (product.isEmpty()) return;
    for (const char* sub : {"sndlib\\", "ewordsnd\\"}) {
        if (comFunctions::FileExists(product + sub + "tamriknewsnd.idx")) {
            bindings::hxcomm::vcSndCenter_AddSndLib(g_hSndCenter, product + sub + "tamriknewsnd.idx",
                                                    product + sub, 0, 0);
            return;
        }
    }
}

}  // namespace

QStringList startupFolders() {
    return {"notebook", "booklib", "segment", "vtr", "listen", "wavegraph", "alltmpfile", "tmpwav"};
}

std::optional<QString> normaliseCommandLine(const QString& argument) {
    if (argument.isEmpty()) return std::nullopt;
    QFileInfo info(QDir::current().absoluteFilePath(argument));
    if (!info.exists()) {
        const auto found = platform::paths::findCaseInsensitive(info.absoluteFilePath().toStdString());
        info = QFileInfo(QString::fromStdString(found.string()));
    }
    if (!info.exists() || !info.isFile()) return std::nullopt;
    // The name as stored on disk: the look-up above compares names as written, so
    // brackets, stars and question marks in a name stay characters of the name.
    return info.absoluteFilePath();
}

bool answersTestPage(const QString& base) {
    if (base.isEmpty()) return false;
    // The maker's pages are read over HTTPS only.
    if (!base.startsWith("https://", Qt::CaseInsensitive)) {
        std::fprintf(stderr, "cvnvtr3: ignoring the web base %s (not https)\n", qUtf8Printable(base));
        return false;
    }
    const QString page = base + "websoft_test.aspx";
    std::optional<QByteArray> text = bindings::hxcomm::vcReadUrlContent(page, kTestPageBytes);
    if (!text && !bindings::hxcomm::library().has("vcReadUrlContent"))
        text = platform::net::readUrl(page, kTestPageBytes - 10);
    return text && comFunctions::TrimFixedString(QString::fromLatin1(*text)).startsWith("Test_ok");
}

WebBase chooseWebBase(const QString& primary, const QString& backup, const QString& appPath) {
    platform::ui::BusyCursor busy;
    if (answersTestPage(primary)) return {primary, true};
    if (answersTestPage(backup)) return {backup, true};
    // The local pages: the program folder as a well-formed file address ending with '/'.
    return {QUrl::fromLocalFile(appPath).toString() + "/", false};
}

void InitialiseProgram(const QString& commandLineFile) {
    g_szNotebookName = "NOTEBOOK";
    g_szAppName = kSettingsApplication;
    const auto folder = platform::paths::programFolder();
    QDir::setCurrent(QString::fromStdString(folder.string()));
    g_szAppPath = QDir::currentPath();
    if (g_szAppPath.size() > 1 && g_szAppPath.endsWith('/')) g_szAppPath.chop(1);

    loadMenuForm();
    LoadDisplaySettings();
    player::loadRepeatOptions(player::playerState());
    bindings::pellow::bcPellowBook_Load();
    comInterface::SetTitleStrings(kApplicationTitle, kDialogTitle);
    g_szProgramTitle = g_szAppTitle;
    // Skins in the program folder win; else the installed ones are used.
    g_szInterfaceRoot = QString::fromStdString(platform::paths::resourcePath("vtrinterface").string());
    createFolder("notebook");
    createFolder("booklib");
    Registry::RegisterOpenWith(QCoreApplication::applicationFilePath(), dataHome().toStdString());
    bindings::hxcomm::vcLoadHxcommon();

    // The maker's addresses are settings, empty by default: no network at start-up.
    const QString primaryWeb = GetUserSetting("PrimaryWebBase", QString());
    const QString backupWeb = GetUserSetting("BackupWebBase", QString());
    // Links in the pages to the maker's sites open without a question.
    for (const QString& site : {primaryWeb, backupWeb}) platform::web::allowWebSite(site);
    const WebBase web = chooseWebBase(primaryWeb, backupWeb, g_szAppPath);
    g_szWebBase = web.base;
    g_bWebOnline = web.online ? -1 : 0;

    player::playerState().g_szMediaFile = commandLineFile;
    LoadPlayerSettings();
    player::loadPlayerOptions(player::playerState());
    // The players' working folders: temporary books and pages, recordings.
    for (const char* name : {"segment", "vtr", "listen", "wavegraph", "alltmpfile", "tmpwav"})
        createFolder(name);
    // The command-line sound's waveform is made while the rest starts, on the cores
    // the window's start leaves (its thread and the display server); with too few of
    // them it starts once the window is on the screen.
    if (!commandLineFile.isEmpty() && platform::process::usableCores() >= kCoresForAnEarlyDigest)
        platform::process::startOffSpareCores(kCoresForTheWindow, [&] { startDigestEarly(commandLineFile); });

    openSoundCentre();
    g_hEcDict =
        bindings::lexpad::bcEcDict_Open(dictionaryFile("cvndictec.idx"), dictionaryFile("cvndictec.lib"))
            .value_or(-1);
    if (g_hEcDict <= 0) std::fprintf(stderr, "cvnvtr3: the dictionary did not open\n");
    bindings::lexpad::bcNoteDictInitEx(g_hSndCenter, g_hEcDict, g_szAppName, QString(), 0);
    bindings::lexpad::bcNoteDict_SetHelpFile(g_szHelpFile);
    std::fprintf(
        stderr, "cvnvtr3: program folder %s; sound centre %d (speech %s); dictionary %d\n",
        qUtf8Printable(g_szAppPath), g_hSndCenter,
        g_hSndCenter > 0 && bindings::hxcomm::vcSndCenter_IsTtsAvailable(g_hSndCenter).value_or(0) > 0
            ? "on"
            : "off",
        g_hEcDict);
    // The settings file exists from the first start on, with the values read.
    SaveUserSetting("ShowTips", GetUserSetting("ShowTips", "1"));
}

MainWindow* ShowMainWindow() {
    if (settingToInt(GetUserSetting("ShowTips", "1"), 1) != 0) {
        VtrTipsForm tips;
        runModal(&tips);
    }
    MainWindow* window = nullptr;
    {
        platform::ui::BusyCursor busy;
        window = makeMainWindow();
        if (!window) return nullptr;
        window->widget()->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (window->widget()->property("Tag").toString() == "LoadError") {
        platform::ui::messageBox(msg("装载错误"), g_szAppTitle);
        window->widget()->close();
        return nullptr;
    }
    window->showStartPage();
    // The web engine starts while the learner looks at the first window, not when
    // the first lesson asks for it; its libraries load only once the window shows,
    // so they never hold up its start, nor the command-line file's waveform.
    if (player::playerState().g_szMediaFile.isEmpty()) {
        window->HandleFormPos(0, 0, -1);
        window->widget()->show();
        platform::web::keepEngineWarm();
    } else {
        // The window is on screen first; its file opens from the event loop, where a
        // close of the window, at any moment of the opening, ends the program. The web
        // engine follows the file, whose waveform it would hold up on a few cores.
        window->widget()->show();
        afterFirstFrame(window->widget(), [window] {
            window->LoadCommandlineFile();
            platform::web::keepEngineWarm();
        });
    }
    return window;
}

int Main(int argc, char** argv) {
    // The web engine's sandbox cannot run for root; as root it must be told so
    // or every web pane stays empty.
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QApplication app(argc, argv);
    platform::ui::useChineseLocale();
    QApplication::setApplicationName("cvnvtr3");
    std::setlocale(LC_NUMERIC, "C");

    g_szVersion = "450";
    g_szAppTitle = QString("CorvaneBrellin") + " " + QString::number(g_szVersion.toInt() / 100.0);
    g_szHelpFile = "cvnvtr3.chm";
    player::playerState().g_szMediaFile.clear();

    // The learner's files live in the data folder and nowhere else: without it, no start.
    if (!makeDataFolder()) return 1;

    const platform::process::InstanceLock instance("cvnvtr3", platform::paths::programFolder());
    if (!instance.acquired()) {
        platform::ui::messageBox(secondStartAdvice(g_szAppTitle, ProgramNaming::Title));
        return 0;
    }

    // The command-line file, whole; a path that does not exist opens nothing.
    QString commandLineFile;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.isEmpty()) {
        const QString argument = arguments.join(' ');
        if (auto file = normaliseCommandLine(argument)) {
            commandLineFile = *file;
        } else {
            platform::ui::messageBox(msg("找不到文件 ") + argument, kApplicationTitle);
        }
    }

    InitialiseProgram(commandLineFile);
    MainWindow* window = ShowMainWindow();
    if (!window) return 1;

    // Automatic runs can ask for a picture of the main window and an end.
    if (const char* shot = std::getenv("CVN_SCREENSHOT")) {
        const QString file = QString::fromLocal8Bit(shot);
        QPointer<QWidget> target(window->widget());
        auto grab = [target, file] {
            if (!target) return;
            target->grab().save(file);
            target->close();
        };
        if (g_bWebOnline)
            window->startPane()->onLoadFinished([grab](bool) { QTimer::singleShot(300, grab); });
        else
            QTimer::singleShot(4000, grab);  // about as long as the start page takes to show
        QTimer::singleShot(15000, grab);     // in case the page never finishes
    }
    const int result = app.exec();
    platform::checkForLeaksNow();
    return result;
}

}  // namespace vtrmain

namespace vtrmain {

namespace {
MainWindowFactory& mainWindowFactory() {
    static MainWindowFactory factory;
    return factory;
}
}  // namespace

void setMainWindowFactory(MainWindowFactory factory) {
    mainWindowFactory() = std::move(factory);
}

MainWindow* makeMainWindow() {
    return mainWindowFactory() ? mainWindowFactory()() : nullptr;
}

}  // namespace vtrmain
