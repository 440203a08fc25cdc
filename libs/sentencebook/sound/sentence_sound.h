// The sentence-sound exports of the sentence-book library (declared with the
// library's others in pellow_exports.h).
#pragma once

#include <string>

#include "make_sound_file.h"
#include "pellow_exports.h"
