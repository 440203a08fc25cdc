// The news channel shared by the maker's programs: a list file of numbered
// news lines and a counter file with the number of the newest message seen,
// guarded by a lock file that several programs may wait for (at most 3 s).
#pragma once

#include <filesystem>
#include <string>

#include "window/news_exports.h"

namespace hxnews {

struct Channel {
    const char* counterFile;
    const char* listFile;
    const char* lockName;
};
inline constexpr Channel kFirstChannel{"corvaneadv.no", "corvaneadv.txt", "CorvaneAdv"};
inline constexpr Channel kPartnerChannel{"cvnvsadv.no", "cvnvsadv.txt", "cvnvsadv"};

// The folder that holds the channel files (the program folder here).
std::filesystem::path channelFolder();
// The number of a list line: the text before the first '.' among its first
// five characters, else its first five characters.
long lineNumber(const std::string& line);
// New messages of a channel: -2 when the list cannot be opened.
int countNew(const Channel& channel);
bool setMaxViewed(const Channel& channel, long number);

}  // namespace hxnews
