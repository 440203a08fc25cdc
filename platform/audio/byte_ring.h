// A byte ring between one writer thread and one reader: the writer waits for
// room (so nothing is lost inside the process), the reader never waits.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform::audio {

class ByteRing {
public:
    explicit ByteRing(std::size_t capacity) : bytes_(capacity) {}

    std::size_t capacity() const { return bytes_.size(); }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return size_;
    }

    // Appends n bytes, waiting while the ring is full. Returns false (having
    // written only part) when `quit` becomes true meanwhile.
    bool write(const unsigned char* data, std::size_t n, const std::atomic<bool>& quit) {
        std::unique_lock lock(mutex_);
        while (n > 0) {
            roomOrQuit_.wait(lock, [&] { return size_ < bytes_.size() || quit.load(); });
            if (quit) return false;
            const std::size_t tail = (head_ + size_) % bytes_.size();
            const std::size_t chunk = std::min({n, bytes_.size() - size_, bytes_.size() - tail});
            std::memcpy(bytes_.data() + tail, data, chunk);
            size_ += chunk;
            data += chunk;
            n -= chunk;
        }
        return true;
    }

    // Takes exactly n bytes, or nothing when fewer are waiting.
    bool read(unsigned char* out, std::size_t n) {
        {
            std::lock_guard lock(mutex_);
            if (size_ < n) return false;
            std::size_t done = 0;
            while (done < n) {
                const std::size_t chunk = std::min(n - done, bytes_.size() - head_);
                std::memcpy(out + done, bytes_.data() + head_, chunk);
                head_ = (head_ + chunk) % bytes_.size();
                size_ -= chunk;
                done += chunk;
            }
        }
        roomOrQuit_.notify_one();
        return true;
    }

    void clear() {
        {
            std::lock_guard lock(mutex_);
            head_ = size_ = 0;
        }
        roomOrQuit_.notify_one();
    }

    // Wakes a waiting writer so it can look at its quit flag.
    void wake() {
        { std::lock_guard lock(mutex_); }
        roomOrQuit_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable roomOrQuit_;
    std::vector<unsigned char> bytes_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace platform::audio
