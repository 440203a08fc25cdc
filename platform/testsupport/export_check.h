// Checks that a built library exports every documented name, by dlopen/dlsym
// on that library's own handle (as the programs bind them).
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace cvn::test {

// Opens bin/<libraryFile> of the build and expects each name to resolve in it.
inline void expectExports(const std::string& libraryFile, const std::vector<std::string>& names) {
    const std::string path = std::string(CVN_BIN_DIR) + "/" + libraryFile;
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    for (const std::string& name : names) EXPECT_NE(dlsym(handle, name.c_str()), nullptr) << "missing export " << name;
    dlclose(handle);
}

// Looks a function up in an already loaded library by file name.
template <typename Fn>
Fn bindExport(void* handle, const char* name) {
    return reinterpret_cast<Fn>(dlsym(handle, name));
}

}  // namespace cvn::test
