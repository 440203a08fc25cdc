#include "background_library.h"

#include <dlfcn.h>

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The openings a thread began. A process that leaves while a library's
// initialisers still run would destroy what they use under them and fault on its
// way out, so the thread that began an opening waits for it when it ends or
// calls exit: its thread-local objects go before any static one.
class OpeningsOfThisThread {
public:
    ~OpeningsOfThisThread() {
        for (const std::shared_future<bool>& opening : openings_) opening.wait();
    }
    void add(std::shared_future<bool> opening) { openings_.push_back(std::move(opening)); }

private:
    std::vector<std::shared_future<bool>> openings_;
};

}  // namespace

BackgroundLibrary::BackgroundLibrary(std::string fileName, const char* overrideVariable, Binder bind,
                                     std::function<void()> prepare)
    : fileName_(std::move(fileName)), bind_(std::move(bind)), prepare_(std::move(prepare)) {
    const QByteArray chosen = overrideVariable ? qgetenv(overrideVariable) : QByteArray();
    if (!chosen.isEmpty()) fileName_ = chosen.toStdString();
}

bool BackgroundLibrary::open() {
    if (prepare_) prepare_();
    void* handle = dlopen(fileName_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error_ = QString::fromLocal8Bit(dlerror());
        return false;
    }
    return bind_(handle, error_);
}

void BackgroundLibrary::startLoading() {
    std::call_once(started_, [this] {
        // Made before the opening starts: registering a thread-local object
        // takes the loader's lock, which the opening holds.
        static thread_local OpeningsOfThisThread openings;
        result_ = std::async(std::launch::async, [this] { return open(); }).share();
        openings.add(result_);
    });
}

bool BackgroundLibrary::ready() {
    startLoading();
    return result_.get();
}

bool BackgroundLibrary::opened() const {
    return result_.valid() && result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

QString BackgroundLibrary::error() {
    return ready() ? QString() : error_;
}

}  // namespace platform
