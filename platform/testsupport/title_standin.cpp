// A stand-in for another program's window in tests: it publishes a window under
// a title, answers the listed messages with fixed results and ends on WM_CLOSE.
//   cvn_title_standin <title> [<message>=<result> ...]
// It exits with 2 when the title cannot be published (another window holds it).
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <map>
#include <string>

#include "platform/ui/messages.h"
#include "platform/ui/titles.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <title> [<message>=<result> ...]\n", argv[0]);
        return 1;
    }
    std::map<unsigned, platform::ui::MessageResult> answers;
    for (int i = 2; i < argc; ++i) {
        const std::string pair = argv[i];
        const auto equals = pair.find('=');
        if (equals == std::string::npos) return 1;
        answers[static_cast<unsigned>(std::stoul(pair.substr(0, equals)))] =
            std::stoll(pair.substr(equals + 1));
    }
    platform::ui::WindowHandle window = 0;
    window = platform::ui::registerWindow([&](unsigned message, platform::ui::MessageParam,
                                              platform::ui::MessageParam) -> platform::ui::MessageResult {
        if (message == platform::ui::kWmClose) {
            platform::ui::unregisterWindow(window);
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
            return 0;
        }
        auto it = answers.find(message);
        return it == answers.end() ? 0 : it->second;
    });
    if (!platform::ui::publishTitle(window, argv[1])) return 2;
    return app.exec();
}
