// Timer queues, the millisecond clock and critical sections (backend:
// platform/posix).
//
// A timer queue runs the callbacks of its timers on a thread of its own, never
// on the caller's thread. Callbacks of one queue run one at a time.
#pragma once

#include <cstdint>
#include <mutex>

namespace platform {

struct TimerQueue;
using TimerQueueHandle = TimerQueue*;
struct QueueTimer;
using TimerHandle = QueueTimer*;
struct PlatformEvent;
using EventHandle = PlatformEvent*;

// As the completion event of a queue's deletion: return only once no callback of
// the queue is running any more.
inline EventHandle const kWaitForCallbacks =
    reinterpret_cast<EventHandle>(~static_cast<std::uintptr_t>(0));

inline constexpr std::uint32_t kTimerDefaults = 0;

using WaitOrTimerCallback = void (*)(void* parameter, bool timerOrWaitFired);

TimerQueueHandle CreateTimerQueue();
// The first call comes dueTime ms from now, then one every period ms (period 0:
// once). A timer lives until its queue is deleted.
bool CreateTimerQueueTimer(TimerHandle* timer, TimerQueueHandle queue, WaitOrTimerCallback callback,
                           void* parameter, std::uint32_t dueTime, std::uint32_t period,
                           std::uint32_t flags);
// Deletes the queue and every timer on it. Only kWaitForCallbacks is
// supported, and not from one of the queue's own callbacks.
bool DeleteTimerQueueEx(TimerQueueHandle queue, EventHandle completion);

// Milliseconds since an arbitrary start, as an unsigned 32-bit count that wraps.
std::uint32_t timeGetTime();

// A re-entrant lock that exists between Initialize and Delete.
struct CriticalSection {
    std::recursive_mutex* mutex = nullptr;
};

void InitializeCriticalSection(CriticalSection* section);
void EnterCriticalSection(CriticalSection* section);
void LeaveCriticalSection(CriticalSection* section);
void DeleteCriticalSection(CriticalSection* section);

}  // namespace platform
