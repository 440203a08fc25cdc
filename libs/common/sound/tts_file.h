// The speech wrapper's "speak to file": the platform's speech in memory, written
// as a PCM WAV of exactly the format asked for.
#pragma once

namespace cvn::sound {

// 1 when the WAV was written, -1 on failure (nothing is left at the path).
int vcTtsSpeakToFileAnsi(int handle, const char* ansiText, const char* wavPath, int rate, int channels,
                         int bits, int chinese);

}  // namespace cvn::sound
