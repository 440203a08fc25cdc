#include "bindings/pellowdll.h"

namespace bindings::pellow {

Library& library() {
    static Library instance("libpellowdll.so");
    return instance;
}

std::optional<int> bcPellowBook_Load() {
    return call<int>(library(), "bcPellowBook_Load");
}

}  // namespace bindings::pellow
