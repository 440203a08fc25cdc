#include "mpv_library.h"

#include <dlfcn.h>

#include <future>
#include <mutex>
#include <string>

namespace platform::media {

namespace {

// The library's file name; CVN_MPV_LIBRARY names another (a test names a
// missing one to see a player without its engine).
std::string libraryFileName() {
    const QByteArray chosen = qgetenv("CVN_MPV_LIBRARY");
    return chosen.isEmpty() ? std::string("libmpv.so.2") : chosen.toStdString();
}

struct Loader {
    std::once_flag started;
    std::shared_future<const MpvApi*> result;
    MpvApi api;
    QString error;

    const MpvApi* open() {
        const std::string fileName = libraryFileName();
        void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            error = QString::fromLocal8Bit(dlerror());
            return nullptr;
        }
        bool complete = true;
#define CVN_MPV_BIND(name)                                                    \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(handle, #name));    \
    if (!api.name && complete) {                                              \
        complete = false;                                                     \
        error = QString::fromStdString(fileName) + " has no function " #name; \
    }
        CVN_MPV_FUNCTIONS(CVN_MPV_BIND)
#undef CVN_MPV_BIND
        // The library stays open for the life of the process: mpv's threads cannot be unloaded.
        return complete ? &api : nullptr;
    }
};

Loader& loader() {
    static Loader instance;
    return instance;
}

}  // namespace

void loadMpvInBackground() {
    Loader& l = loader();
    std::call_once(l.started,
                   [&l] { l.result = std::async(std::launch::async, [&l] { return l.open(); }).share(); });
}

const MpvApi* mpvApi() {
    loadMpvInBackground();
    return loader().result.get();
}

QString mpvLoadError() {
    return mpvApi() ? QString() : loader().error;
}

}  // namespace platform::media
