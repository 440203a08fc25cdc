// The MPEG audio codec module: finds frames in the input's bytes, decodes them through the
// frame decoder, and keeps the stream facts (ID3v2 skip, Xing/Info/LAME/VBRI headers).
#pragma once

#include "mpeg/decoder.h"

namespace mpeg {

const CodecModuleTable& mpegCodecModule();

}  // namespace mpeg
