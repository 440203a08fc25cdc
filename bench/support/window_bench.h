// The start-up every window benchmark shares: the environment (null media output,
// no questions asked, the web engine without its sandbox), the one widget
// application and a private program folder the settings point at, with the
// folders the windows use. Also the timing helpers of those benchmarks.
#pragma once

#include <QElapsedTimer>

#include <string>
#include <vector>

#include "test_env.h"

namespace cvn::bench {

struct WindowBenchSetup {
    std::vector<std::string> folders;  // made in the program folder
    bool menuForm = false;             // load the toolkit's menu form, as the main window needs
};

namespace detail {
// Sets the environment and starts the widget application; a base of
// WindowBenchHome so that it runs before the program folder is made.
struct WindowBenchApp {
    WindowBenchApp();
};
}  // namespace detail

// Lives for the whole benchmark; the program folder is removed at its end.
class WindowBenchHome : private detail::WindowBenchApp, public cvn::test::TempHome {
public:
    explicit WindowBenchHome(const WindowBenchSetup& setup);
};

double msSince(const QElapsedTimer& t);
// Runs a nested event loop for ms milliseconds (deferred deletes happen in it).
void pump(int ms);

}  // namespace cvn::bench
