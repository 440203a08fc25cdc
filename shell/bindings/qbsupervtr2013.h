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

}  // namespace bindings::qbsupervtr
