// The library's digest job: one WAV digest at a time on a worker thread, with
// a percentage and a cancel flag shared with the polling caller.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace cvn::recording {

class DigestJob {
public:
    // Terminal percentages: the worker has ended after making the digest (or
    // being cancelled), or it could not read its source or write its digest.
    static constexpr int kEnded = 1000;
    static constexpr int kFailed = 1001;

    ~DigestJob() { join(); }

    // Waits for a previous job, stores the paths, clears cancel and percentage
    // and starts the worker. True when the thread was started.
    bool start(std::string source, std::string workWav, std::string digest);
    void cancel() { cancel_ = 1; }
    int percentage() const { return percentage_; }
    void join();

    // The digest path named by the last job or freshness test ("temp\<name>.tmp").
    std::string digestPath;

private:
    void run(std::string source, std::string workWav, std::string digest);

    std::thread worker_;
    std::atomic<int> cancel_{0};
    std::atomic<int> percentage_{0};
};

DigestJob& digestJob();

}  // namespace cvn::recording
