// The exports of the sentence-book library libpellowdll.so that the shell calls.
#pragma once

#include <optional>

#include "bindings/library.h"

namespace bindings::pellow {

Library& library();

std::optional<int> bcPellowBook_Load();

}  // namespace bindings::pellow
