// The headless backend's part of a window: a rectangle on no screen, a shown
// flag, and the target presenting into it.
#pragma once

#include <mutex>

#include "platform/common/window_table.h"

namespace platform {

class HeadlessTarget;

struct BackendWindow {
    RectI rect{};
    bool shown = false;
    HeadlessTarget* renderTarget = nullptr;  // the target presenting into this window, if any
};

// Queues a message for the UI thread and wakes it.
void queueMessage(const Message& message);

}  // namespace platform
