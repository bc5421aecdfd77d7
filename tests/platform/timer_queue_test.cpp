/*
 * Tests the timer queue and the critical section. Periodic and one-shot timers call their callback
 * on a thread other than the creator's, and deleting the queue with kWaitForCallbacks blocks until
 * a running callback returns. A timer not yet due is dropped with its queue without a call.
 * Callbacks report through atomics in a struct passed as the void* parameter, which the test
 * thread polls with waitFor.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/timer.h"

using namespace platform;

namespace {

using namespace std::chrono_literals;

// Waits up to a generous deadline for a condition another thread makes true.
template <typename Condition>
bool waitFor(Condition condition) {
    // Polling every millisecond up to ten seconds turns a timer that never fires into a failed
    // expectation instead of a hung test.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

struct TickLog {
    std::atomic<int> calls{0};
    std::atomic<bool> onCallerThread{false};
    // Captured when the log is built on the test thread, so a callback can tell whether it ran
    // there.
    std::thread::id caller = std::this_thread::get_id();
};

void countTick(void* parameter, bool) {
    auto* log = static_cast<TickLog*>(parameter);
    if (std::this_thread::get_id() == log->caller) log->onCallerThread = true;
    ++log->calls;
}

TEST(TimerQueue, PeriodicTimerTicksRepeatedlyOnAThreadOfTheQueue) {
    TickLog log;
    TimerQueueHandle queue = CreateTimerQueue();
    ASSERT_NE(queue, nullptr);
    TimerHandle timer = nullptr;
    // Due time 0 and period 5 make the timer repeat until its queue is deleted.
    ASSERT_TRUE(CreateTimerQueueTimer(&timer, queue, countTick, &log, 0, 5, kTimerDefaults));
    EXPECT_TRUE(waitFor([&] { return log.calls >= 3; }));
    EXPECT_TRUE(DeleteTimerQueueEx(queue, kWaitForCallbacks));
    // Read after deletion, when no further callback can run to change it.
    EXPECT_FALSE(log.onCallerThread);
}

TEST(TimerQueue, OneShotTimerFiresOnce) {
    TickLog log;
    TimerQueueHandle queue = CreateTimerQueue();
    TimerHandle timer = nullptr;
    // A period of 0 makes this timer fire once.
    ASSERT_TRUE(CreateTimerQueueTimer(&timer, queue, countTick, &log, 1, 0, kTimerDefaults));
    ASSERT_TRUE(waitFor([&] { return log.calls == 1; }));
    // A pause gives any unexpected second tick time to show up in the count.
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(log.calls, 1);
    EXPECT_TRUE(DeleteTimerQueueEx(queue, kWaitForCallbacks));
}

struct SlowCallback {
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
};

void runSlowly(void* parameter, bool) {
    auto* slow = static_cast<SlowCallback*>(parameter);
    // exchange returns the earlier value, so only the first call sleeps; later ticks of the 33
    // period return at once.
    if (slow->started.exchange(true)) return;
    std::this_thread::sleep_for(100ms);
    slow->finished = true;
}

TEST(TimerQueue, QueueDeletionWaitsForTheCallbackInProgress) {
    SlowCallback slow;
    TimerQueueHandle queue = CreateTimerQueue();
    TimerHandle timer = nullptr;
    ASSERT_TRUE(CreateTimerQueueTimer(&timer, queue, runSlowly, &slow, 0, 33, kTimerDefaults));
    ASSERT_TRUE(waitFor([&] { return slow.started.load(); }));
    ASSERT_TRUE(DeleteTimerQueueEx(queue, kWaitForCallbacks));
    // finished is set only after the 100 ms sleep, so it is true only if deletion waited for that
    // call.
    EXPECT_TRUE(slow.finished);
}

TEST(TimerQueue, DeletingAnIdleQueueReturnsWithoutACall) {
    TickLog log;
    TimerQueueHandle queue = CreateTimerQueue();
    TimerHandle timer = nullptr;
    // The due time lies far beyond the test's run, so deleting the queue has to cancel the timer.
    ASSERT_TRUE(CreateTimerQueueTimer(&timer, queue, countTick, &log, 60000, 0, kTimerDefaults));
    EXPECT_TRUE(DeleteTimerQueueEx(queue, kWaitForCallbacks));
    EXPECT_EQ(log.calls, 0);
}

TEST(CriticalSection, IsReentrantOnItsOwningThread) {
    CriticalSection section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    // Entering again on the owning thread must not deadlock, and each entry is matched by one
    // leave.
    EnterCriticalSection(&section);
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    DeleteCriticalSection(&section);
    // Deleting the section resets its mutex to nullptr.
    EXPECT_EQ(section.mutex, nullptr);
}

}  // namespace
