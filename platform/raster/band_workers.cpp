/*
 * run() publishes the job under mutex_ and bumps round_; woken workers and the caller pull band
 * indices from nextBand_, and each worker lowers busy_ under the lock before signalling finished_.
 */
#include "platform/raster/band_workers.h"

#include <algorithm>

namespace platform {

BandWorkers::BandWorkers(int threads) {
    // With threads of 1 or less no worker starts and run() does every band on the caller.
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

BandWorkers::~BandWorkers() {
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        stopping_ = true;
    }
    start_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void BandWorkers::run(int height, int bandHeight, Job job, void* context) {
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        job_ = job;
        context_ = context;
        height_ = height;
        bandHeight_ = std::max(bandHeight, 1);
        nextBand_.store(0, std::memory_order_relaxed);
        busy_ = static_cast<int>(workers_.size());
        ++round_;
    }
    start_.notify_all();
    takeBands();
    std::unique_lock<std::mutex> hold(mutex_);
    finished_.wait(hold, [this] { return busy_ == 0; });
}

void BandWorkers::takeBands() {
    for (;;) {
        // Height 100, bandHeight 32: tops 0, 32, 64, 96, the last band [96, 100); the next index
        // gives 128 and ends the loop.
        const int top = nextBand_.fetch_add(1, std::memory_order_relaxed) * bandHeight_;
        if (top >= height_) return;
        job_(context_, {top, std::min(top + bandHeight_, height_)});
    }
}

void BandWorkers::work() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(mutex_);
            // Waiting for round_ to differ from seen lets a worker that was still busy when run()
            // notified catch its round.
            start_.wait(hold, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
        }
        takeBands();
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            --busy_;
        }
        finished_.notify_one();
    }
}

}  // namespace platform
