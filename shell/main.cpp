// cvnvtr3: prepares the program folder and checks that the suite's libraries load.
// The windows come with the application shell.
#include <dlfcn.h>

#include <cstdio>

#include "platform/paths.h"

int main() {
    const auto folder = platform::paths::programFolder();
    std::printf("cvnvtr3: program folder %s\n", folder.c_str());
    int failures = 0;
    for (const char* lib : {"libpellowdll.so"}) {
        void* handle = dlopen(lib, RTLD_LAZY | RTLD_LOCAL);
        std::printf("  %-24s %s\n", lib, handle ? "loaded" : dlerror());
        if (!handle) ++failures;
        else dlclose(handle);
    }
    std::printf("The player windows are not built yet.\n");
    return failures == 0 ? 0 : 1;
}
