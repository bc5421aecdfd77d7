#include <chrono>
#include <condition_variable>
#include <new>
#include <thread>
#include <vector>

#include "platform/timer.h"

namespace platform {

using Clock = std::chrono::steady_clock;

struct QueueTimer {
    WaitOrTimerCallback callback;
    void* parameter;
    Clock::time_point due;
    std::chrono::milliseconds period;
    bool armed;  // false once a one-shot timer has fired
};

struct TimerQueue {
    std::mutex mutex;
    std::condition_variable wake;  // a timer came, or the queue is stopping
    std::vector<QueueTimer*> timers;
    bool stopping = false;
    std::thread worker;
};

namespace {

QueueTimer* findNextDue(const TimerQueue& queue) {
    QueueTimer* next = nullptr;
    for (QueueTimer* timer : queue.timers) {
        if (timer->armed && (next == nullptr || timer->due < next->due)) next = timer;
    }
    return next;
}

void rescheduleTimer(QueueTimer& timer, Clock::time_point now) {
    if (timer.period.count() == 0) {
        timer.armed = false;
        return;
    }
    // Fixed rate, but a stall skips the ticks it missed instead of replaying them.
    timer.due += timer.period;
    if (timer.due <= now) timer.due = now + timer.period;
}

void runTimers(TimerQueue* queue) {
    std::unique_lock lock(queue->mutex);
    while (!queue->stopping) {
        QueueTimer* timer = findNextDue(*queue);
        if (timer == nullptr) {
            queue->wake.wait(lock);
            continue;
        }
        const Clock::time_point now = Clock::now();
        if (now < timer->due) {
            // Timers are freed only with their queue, after this thread has ended.
            queue->wake.wait_until(lock, timer->due);
            continue;
        }
        // Rescheduled before the call, so a slow callback does not stretch the period.
        rescheduleTimer(*timer, now);
        lock.unlock();
        timer->callback(timer->parameter, true);
        lock.lock();
    }
}

bool onQueueThread(const TimerQueue& queue) {
    return queue.worker.get_id() == std::this_thread::get_id();
}

}  // namespace

TimerQueueHandle CreateTimerQueue() {
    auto* queue = new (std::nothrow) TimerQueue();
    if (queue == nullptr) return nullptr;
    queue->worker = std::thread(runTimers, queue);
    return queue;
}

bool CreateTimerQueueTimer(TimerHandle* timer, TimerQueueHandle queue, WaitOrTimerCallback callback,
                           void* parameter, std::uint32_t dueTime, std::uint32_t period,
                           std::uint32_t) {
    if (timer == nullptr || queue == nullptr || callback == nullptr) return false;
    auto* created = new (std::nothrow)
        QueueTimer{callback, parameter, Clock::now() + std::chrono::milliseconds(dueTime),
                   std::chrono::milliseconds(period), true};
    if (created == nullptr) return false;
    {
        std::lock_guard lock(queue->mutex);
        queue->timers.push_back(created);
        *timer = created;
    }
    queue->wake.notify_one();
    return true;
}

bool DeleteTimerQueueEx(TimerQueueHandle queue, EventHandle completion) {
    if (queue == nullptr || completion != kWaitForCallbacks || onQueueThread(*queue)) {
        return false;
    }
    {
        std::lock_guard lock(queue->mutex);
        queue->stopping = true;
    }
    queue->wake.notify_one();
    queue->worker.join();  // returns once a callback still running has returned
    for (QueueTimer* timer : queue->timers) delete timer;
    delete queue;
    return true;
}

}  // namespace platform
