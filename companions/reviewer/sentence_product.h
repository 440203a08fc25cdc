// Handing an excerpt's text to the sibling sentence product: its hand-off file
// "DigestFile.txt" in the product's install folder, then the product's program
// "pellow" started there with the argument "DigestFile".
#pragma once

#include <QString>

#include <filesystem>

namespace reviewer {

// "<folder>DigestFile.txt": the English line and the Chinese line, each followed
// by CR LF, in code page 936. False when it cannot be written (nothing is).
bool writeHandOff(const std::filesystem::path& folder, const QString& english, const QString& chinese);
// Starts "<folder>/pellow DigestFile" without waiting; false when the program is
// not there or does not start.
bool startSentenceProduct(const std::filesystem::path& folder);

}  // namespace reviewer
