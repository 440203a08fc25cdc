// Binds a built library's exports by name, as the programs do.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace cvn::wave::test {

// Owns the dlopen handle, so copying is deleted: two owners would each close it. Function pointers
// taken from it must not be called after it is destroyed.
class Library {
public:
    explicit Library(const std::string& file) {
        handle_ = ::dlopen((std::string(CVN_BIN_DIR) + "/" + file).c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle_) ADD_FAILURE() << ::dlerror();
    }
    ~Library() {
        if (handle_) ::dlclose(handle_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    template <typename Fn>
    Fn* fn(const char* name) const {
        // ADD_FAILURE records the error without stopping the test, so the caller still gets a null
        // pointer back.
        void* p = handle_ ? ::dlsym(handle_, name) : nullptr;
        if (!p) ADD_FAILURE() << "missing export " << name;
        return reinterpret_cast<Fn*>(p);
    }
    bool has(const char* name) const { return handle_ && ::dlsym(handle_, name); }

private:
    void* handle_ = nullptr;
};

}  // namespace cvn::wave::test
