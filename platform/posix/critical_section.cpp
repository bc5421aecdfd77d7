/*
 * Backs each CriticalSection with a heap-allocated recursive mutex, so one thread may enter again;
 * Initialize must come first and Delete last.
 */
#include "platform/timer.h"

namespace platform {

void InitializeCriticalSection(CriticalSection* section) {
    section->mutex = new std::recursive_mutex();
}

void EnterCriticalSection(CriticalSection* section) {
    section->mutex->lock();
}

void LeaveCriticalSection(CriticalSection* section) {
    section->mutex->unlock();
}

void DeleteCriticalSection(CriticalSection* section) {
    delete section->mutex;
    section->mutex = nullptr;
}

}  // namespace platform
