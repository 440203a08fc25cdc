// In a build with AddressSanitizer, leaks are looked for at a moment the program
// chooses: while every thread of the program and of the libraries it loaded still
// waits as it did in its work, rather than at the exit, where static objects go and
// libraries (the web engine, the OpenGL driver) wind down their threads while the
// leak check stops the program to read them. The check runs once; the one at the
// exit is then skipped. Elsewhere nothing happens.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

inline void checkForLeaksNow() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

}  // namespace platform
