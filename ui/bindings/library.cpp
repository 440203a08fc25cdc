#include "ui/bindings/library.h"

#include <dlfcn.h>

#include <cstdio>
#include <type_traits>

#include "platform/codepage.h"

namespace bindings {

namespace {
// A typed call takes exactly the declared arguments (converted as for a direct
// call) and gives the declared result: any other call does not compile.
using Declared = Export<int(const char*, int)>;
static_assert(std::is_invocable_r_v<std::optional<int>, Declared, Library&, const char*, int>);
static_assert(!std::is_invocable_v<Declared, Library&, int*, int>);
static_assert(!std::is_invocable_v<Declared, Library&, const char*>);
static_assert(!std::is_invocable_v<Declared, Library&, const char*, int, int>);
static_assert(std::is_same_v<std::invoke_result_t<Export<void(int)>, Library&, int>, bool>);
}  // namespace

Library::~Library() {
    // Libraries stay loaded for the life of the process, as bound functions may
    // still be referenced by windows being torn down.
}

bool Library::open(bool report) {
    if (!tried_) {
        tried_ = true;
        handle_ = dlopen(fileName_.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle_) {
            const char* error = dlerror();
            openError_ = error ? error : "unknown error";
        }
    }
    if (!handle_ && report && !openError_.empty()) {
        std::fprintf(stderr, "cvnvtr3: cannot load the library %s: %s\n", fileName_.c_str(),
                     openError_.c_str());
        openError_.clear();  // report once
    }
    return handle_ != nullptr;
}

void* Library::symbol(const char* name) {
    std::lock_guard lock(mutex_);
    auto it = symbols_.find(name);
    if (it != symbols_.end()) return it->second;
    void* address = nullptr;
    if (open(true)) {
        dlerror();
        address = dlsym(handle_, name);
        if (!address)
            std::fprintf(stderr, "cvnvtr3: the library %s has no function %s\n", fileName_.c_str(), name);
    }
    symbols_[name] = address;  // a missing export is reported once, not at every call
    return address;
}

bool Library::has(const char* name) {
    std::lock_guard lock(mutex_);
    if (!open(false)) return false;
    auto it = symbols_.find(name);
    if (it != symbols_.end()) return it->second != nullptr;
    return dlsym(handle_, name) != nullptr;
}

std::string toAnsi(const QString& text) {
    return platform::codepage::utf8ToAnsi(text.toStdString());
}

QString fromAnsi(const char* text) {
    return text ? QString::fromStdString(platform::codepage::ansiToUtf8(text)) : QString();
}

}  // namespace bindings
