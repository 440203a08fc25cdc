// The bracket notation of key words ([...]) and new words ({...}) turned into
// the record's marker bytes, and its validation.
#pragma once

#include <string>
#include <string_view>

namespace pellow {

// Collapses blank runs, turns brackets into marker bytes (dropping stray ones)
// and moves blanks out of the spans. A span still open at the end is closed,
// or, with closeOpenSpans false, its opening marker is dropped so the text never grows.
std::string FormatSentenceMarkers(std::string_view text, bool closeOpenSpans = true);

// Square brackets balanced and never nested.
bool isGoodSentenceFormat(std::string_view text);

}  // namespace pellow
