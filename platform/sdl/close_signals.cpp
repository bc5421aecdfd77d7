#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/sdl/sdl_window.h"

namespace platform {

std::atomic<bool> messageBoxShowing{false};

namespace {

sigset_t closeSignals;
sigset_t maskBefore;  // what the process blocked before we took the close signals
std::atomic<bool> closeUnanswered{false};
pid_t forkingPid = 0;  // the process that forked, as its child sees it

void noteForkingProcess() {
    forkingPid = getpid();
}

// Children (the message box's helper) must neither outlive the program nor
// inherit its blocked close signals.
void setUpChild() {
    pthread_sigmask(SIG_SETMASK, &maskBefore, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != forkingPid) _exit(1);  // the parent ended before the line above
}

[[noreturn]] void endBySignal(int signalNumber) {
    signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
    _exit(128 + signalNumber);
}

// The signals are blocked in every thread and taken here, where anything may
// be called, rather than in a handler, where almost nothing may.
void watch() {
    for (;;) {
        int signalNumber = 0;
        if (sigwait(&closeSignals, &signalNumber) != 0) continue;
        // The box's helper goes with the program (see setUpChild); the
        // failure the box reports stays the program's status.
        if (messageBoxShowing.load()) _exit(1);
        // A second signal before the first was answered: start-up is stuck, end now.
        if (closeUnanswered.exchange(true)) endBySignal(signalNumber);
        wakeMessageLoop();
    }
}

}  // namespace

void watchCloseSignals() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    sigemptyset(&closeSignals);
    sigaddset(&closeSignals, SIGINT);
    sigaddset(&closeSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &closeSignals, &maskBefore);
    pthread_atfork(noteForkingProcess, nullptr, setUpChild);
    // SDL's own handlers would only turn the signals into SDL_QUIT once its
    // events are open; ours answer from the first instant.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::thread(watch).detach();
}

bool takeCloseSignal() {
    return closeUnanswered.exchange(false);
}

}  // namespace platform
