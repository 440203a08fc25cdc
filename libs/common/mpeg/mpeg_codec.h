// The MPEG audio codec module: finds frames in the input's bytes, decodes them through the
// frame decoder, and keeps the stream facts (ID3v2 skip, Xing/Info/LAME/VBRI headers).
#pragma once

#include "mpeg/decoder.h"

namespace mpeg {

const CodecModuleTable& mpegCodecModule();

class SamplePicker;
// Lets the decoder's MPEG codec give picked samples of the first channel instead of whole
// blocks (see FrameDecoder::picker); nullptr returns to whole blocks. False when the decoder
// has no MPEG codec instance yet (its input is not open).
bool setSamplePicker(MpegDecoder* decoder, SamplePicker* picker);

}  // namespace mpeg
