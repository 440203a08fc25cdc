// The exports of the recording and sentence-file library libqbsupervtr2013.so
// that the player windows call: the medium's sentence file with its bookmarks,
// digest thinning and the learner-voice envelope.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "bindings/library.h"

namespace bindings::qbsupervtr {

Library& library();

// The 16-byte bookmark records are passed as the caller's block of 20.
std::optional<int> vcGetNumBySentenceFile(const QString& path);
std::optional<int> vcReadSentenceFile(const QString& path, void* bookmarks, std::int32_t* starts);
bool vcWriteSentenceFile(const QString& path, const std::int32_t* starts, int count, const void* bookmarks);
bool vcWriteExtraFileData(const QString& mediaPath, const std::int32_t* starts, int count);
bool vcAdjustDigestFile(const QString& digestPath, int lengthMs);
std::optional<int> vcSetVisualWaveDataMan(int clear);
// The learner-voice digest of a PCM WAV (one level byte per 40 ms): 1, or -1 when
// the WAV cannot be read or the digest not written. An empty time source leaves
// the digest's file times; progress goes to the window when it is not 0.
std::optional<int> vcSimpleMakeDigestFile(const QString& timeSource, const QString& wavPath,
                                          const QString& digestPath, int progressWindow);

}  // namespace bindings::qbsupervtr
