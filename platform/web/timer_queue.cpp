// Timer queues on the page's event loop. A page has no threads to spare, so
// callbacks run between messages on the one thread; as on the desktop, the
// callbacks of a queue never overlap, and none runs inside a caller's call.
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "platform/timer.h"
#include "platform/web/web_window.h"

namespace platform {

struct QueueTimer {
    TimerQueue* queue;
    WaitOrTimerCallback callback;
    void* parameter;
    std::uint32_t due;  // timeGetTime() of the next call
    std::uint32_t period;
    bool waiting;  // a call is still to come
};

struct TimerQueue {
    std::vector<std::unique_ptr<QueueTimer>> timers;
};

namespace {

std::vector<TimerQueue*> queues;

// Signed, so that a wrap of the millisecond count still orders two close times.
std::int32_t millisecondsUntil(std::uint32_t due, std::uint32_t now) {
    return static_cast<std::int32_t>(due - now);
}

}  // namespace

TimerQueueHandle CreateTimerQueue() {
    TimerQueue* queue = new (std::nothrow) TimerQueue();
    if (queue != nullptr) queues.push_back(queue);
    return queue;
}

bool CreateTimerQueueTimer(TimerHandle* timer, TimerQueueHandle queue, WaitOrTimerCallback callback,
                           void* parameter, std::uint32_t dueTime, std::uint32_t period,
                           std::uint32_t) {
    if (timer == nullptr || queue == nullptr || callback == nullptr) return false;
    auto made = std::make_unique<QueueTimer>(
        QueueTimer{queue, callback, parameter, timeGetTime() + dueTime, period, true});
    *timer = made.get();
    queue->timers.push_back(std::move(made));
    wakeMessageLoop();
    return true;
}

bool DeleteTimerQueueEx(TimerQueueHandle queue, EventHandle completion) {
    if (queue == nullptr || completion != kWaitForCallbacks) return false;
    queues.erase(std::remove(queues.begin(), queues.end(), queue), queues.end());
    delete queue;
    return true;
}

double runDueTimers() {
    double next = -1.0;
    // A callback may make timers and delete queues: walk a copy of the queue list.
    const std::vector<TimerQueue*> walking = queues;
    for (TimerQueue* queue : walking) {
        if (std::find(queues.begin(), queues.end(), queue) == queues.end()) continue;
        for (std::size_t i = 0; i < queue->timers.size(); ++i) {
            QueueTimer* timer = queue->timers[i].get();
            const std::uint32_t now = timeGetTime();
            if (!timer->waiting || millisecondsUntil(timer->due, now) > 0) continue;
            if (timer->period == 0) {
                timer->waiting = false;
            } else {
                timer->due += timer->period;
                // After a long stall (a hidden page) the next call comes a period
                // from now, not in a burst of the missed ones.
                if (millisecondsUntil(timer->due, now) <= 0) timer->due = now + timer->period;
            }
            timer->callback(timer->parameter, true);
            if (std::find(queues.begin(), queues.end(), queue) == queues.end()) break;
        }
    }
    const std::uint32_t now = timeGetTime();
    for (TimerQueue* queue : queues) {
        for (const auto& timer : queue->timers) {
            if (!timer->waiting) continue;
            const double wait = std::max(0, millisecondsUntil(timer->due, now));
            if (next < 0.0 || wait < next) next = wait;
        }
    }
    return next;
}

}  // namespace platform
