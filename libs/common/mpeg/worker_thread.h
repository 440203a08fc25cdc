// One background job at a time: starting a job joins the one before, and the last job is
// joined when the library is unloaded, so no worker outlives its code.
#pragma once

#include <functional>
#include <mutex>
#include <thread>

namespace mpeg {

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread() { join(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // False when the thread cannot be created.
    bool start(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        if (thread_.joinable()) thread_.join();
        try {
            thread_ = std::thread(std::move(job));
        } catch (...) {
            return false;
        }
        return true;
    }
    void join() {
        std::lock_guard lock(mutex_);
        if (thread_.joinable()) thread_.join();
    }

private:
    std::mutex mutex_;
    std::thread thread_;
};

}  // namespace mpeg
