#include "window/news.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace hxnews {

constexpr std::size_t kPathBuffer = 260;
// The slot of the channel lock: which name guards both channels (the last init
// decides), or none. Accesses without an init are unguarded.
const char* activeLock = nullptr;

namespace {

constexpr auto kLockWait = std::chrono::milliseconds(3000);

class Guard {
public:
    Guard() {
        if (!activeLock) return;
        const auto file = channelFolder() / (std::string(activeLock) + ".lock");
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return;
        // Wait at most 3 s; after that the access goes ahead unguarded.
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (std::chrono::steady_clock::now() >= deadline) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        locked_ = true;
    }
    ~Guard() {
        if (locked_) ::flock(fd_, LOCK_UN);
        if (fd_ >= 0) ::close(fd_);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    int fd_ = -1;
    bool locked_ = false;
};

long leadingNumber(const std::string& text) {
    long value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        if (value < 100000000) value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::filesystem::path channelFolder() {
    return platform::paths::programFolder();
}

long lineNumber(const std::string& line) {
    const std::string head = line.substr(0, 5);
    const auto dot = head.find('.');
    return std::atol((dot == std::string::npos ? head : head.substr(0, dot)).c_str());
}

int countNew(const Channel& channel) {
    long lastViewed = 0;
    {
        Guard guard;
        std::ifstream counter(channelFolder() / channel.counterFile, std::ios::binary);
        std::string first;
        if (counter && std::getline(counter, first)) lastViewed = leadingNumber(first.substr(0, 199));
    }
    Guard guard;
    std::ifstream list(channelFolder() / channel.listFile, std::ios::binary);
    if (!list) return -2;
    int count = 0;
    std::string line;
    while (std::getline(list, line)) {
        if (line.size() > 1997) line.resize(1997);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (line.empty()) break;  // an empty line ends the list
        if (lineNumber(line) > lastViewed) ++count;
    }
    return count;
}

bool setMaxViewed(const Channel& channel, long number) {
    Guard guard;
    return platform::files::writeAtomically(channelFolder() / channel.counterFile, std::to_string(number));
}

}  // namespace hxnews

namespace {

int ifNewMsgExist(const hxnews::Channel& channel, char* pathOut) {
    if (pathOut) {
        const std::string path = platform::paths::toAnsi(hxnews::channelFolder() / channel.listFile);
        platform::codepage::copyToBuffer(pathOut, hxnews::kPathBuffer, path);
    }
    return hxnews::countNew(channel);
}

}  // namespace

CVN_EXPORT void* CVN_STDCALL vcInitZuvAdv() {
    hxnews::activeLock = hxnews::kFirstChannel.lockName;
    return const_cast<char*>(hxnews::activeLock);
}

CVN_EXPORT void* CVN_STDCALL vcInitZuvAdvForVoskel() {
    hxnews::activeLock = hxnews::kPartnerChannel.lockName;
    return const_cast<char*>(hxnews::activeLock);
}

CVN_EXPORT int CVN_STDCALL vcEndZuvAdv() {
    hxnews::activeLock = nullptr;
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcEndZuvAdvForVoskel() {
    return vcEndZuvAdv();
}

CVN_EXPORT int CVN_STDCALL vcIfNewMsgExist(char* pathOut) {
    return ifNewMsgExist(hxnews::kFirstChannel, pathOut);
}

CVN_EXPORT int CVN_STDCALL vcIfNewMsgExistForVoskel(char* pathOut) {
    return ifNewMsgExist(hxnews::kPartnerChannel, pathOut);
}

CVN_EXPORT int CVN_STDCALL vcSetMaxViewedMsg(int number) {
    return hxnews::setMaxViewed(hxnews::kFirstChannel, number) ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcSetMaxViewedMsgForVoskel(int number) {
    return hxnews::setMaxViewed(hxnews::kPartnerChannel, number) ? 1 : 0;
}
