// The library's load hook; the programs call it once to bind the library.
#include "pellow_exports.h"

#include "platform/export.h"

CVN_EXPORT int CVN_STDCALL bcPellowBook_Load() {
    return 0;
}
