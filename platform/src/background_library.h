// A shared library opened at run time on a thread of its own, the first time it
// is asked for, so a window goes on while the loader maps and relocates it; a
// caller that needs the library waits for that opening. The library stays open
// for the life of the process.
#pragma once

#include <dlfcn.h>

#include <QString>

#include <functional>
#include <future>
#include <mutex>
#include <string>

namespace platform {

class BackgroundLibrary {
public:
    // Takes what the callers need from the opened library; false, with the
    // reason in error, when something is missing.
    using Binder = std::function<bool(void* handle, QString& error)>;

    // fileName as dlopen takes it; the environment variable (when not null and
    // set) names another file (a test names a missing one). prepare, when given, runs on the
    // loading thread just before the library is opened.
    BackgroundLibrary(std::string fileName, const char* overrideVariable, Binder bind,
                      std::function<void()> prepare = {});

    // Starts the opening; later calls do nothing.
    void startLoading();
    // Waits for the opening (starting it when nobody has): true when the
    // library opened and bound.
    bool ready();
    // True once an opening has begun and ended, whatever its result: ready()
    // then answers without waiting.
    bool opened() const;
    // Why it is not ready ("" when it is).
    QString error();

private:
    bool open();

    std::string fileName_;
    Binder bind_;
    std::function<void()> prepare_;
    std::once_flag started_;
    std::shared_future<bool> result_;
    QString error_;
};

// For a Binder: sets function to the library's function of that name; false,
// with the reason in error, when the library has none.
template <typename Function>
bool bindFunction(void* handle, const char* name, Function& function, QString& error) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function) error = QStringLiteral("the library has no function %1").arg(QString::fromLatin1(name));
    return function != nullptr;
}

}  // namespace platform
