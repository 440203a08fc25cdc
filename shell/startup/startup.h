// Start-up and shutdown of the main program: the data folder (without which it
// does not start), the single-instance check, its sub-folders, settings, the file
// association, the libraries, the web base, the sound centre with a pronunciation
// library, the dictionary and the dialogs library, then the tips and the main window.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class MainWindow;

namespace vtrmain {

// The folders start-up creates in the program folder.
QStringList startupFolders();

// The command-line file as the program opens it: the whole path, made absolute,
// with the name as stored on disk (a case-insensitive match is accepted).
// nullopt when no such file exists.
std::optional<QString> normaliseCommandLine(const QString& argument);

// The web base: an https base address answering its test page with "Test_ok"
// at the very start, tried primary then backup; else the local folder.
struct WebBase {
    QString base;
    bool online = false;
};
WebBase chooseWebBase(const QString& primary, const QString& backup, const QString& appPath);
bool answersTestPage(const QString& base);

// The process entry's body; returns the exit code once the program ends.
int Main(int argc, char** argv);
// The start-up steps between the instance check and the main window (no event loop).
void InitialiseProgram(const QString& commandLineFile);
// Shows the tips and the main window (made by the registered factory); the
// command-line file opens from the event loop once the window is on the screen.
MainWindow* ShowMainWindow();

}  // namespace vtrmain
