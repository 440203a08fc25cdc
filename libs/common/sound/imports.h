// Exports of the common library's other areas that the sound functions call.
#pragma once

#include "mpeg/mpeg_exports.h"
#include "wave/wave_exports.h"
