// What start-up needs of the main window, which the player area builds: start-up
// makes it through the factory the program registers, so neither start-up nor
// the toolkit includes a window of the player area.
#pragma once

#include <QString>

#include <functional>

class QWidget;
namespace platform::web {
class WebPane;
}

class MainWindow {
public:
    virtual ~MainWindow() = default;
    virtual QWidget* widget() = 0;
    virtual void HandleFormPos(int hasScript, int minimise, int showWebPanel) = 0;
    virtual void LoadCommandlineFile() = 0;
    virtual void showStartPage() = 0;
    virtual platform::web::WebPane* startPane() const = 0;
};

namespace vtrmain {

using MainWindowFactory = std::function<MainWindow*()>;
// The program registers how its main window is made, before Main runs.
void setMainWindowFactory(MainWindowFactory factory);
MainWindow* makeMainWindow();

}  // namespace vtrmain
