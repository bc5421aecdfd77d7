/*
 * Counts CoInitialize and CoUninitialize calls in one atomic counter that comInitCount reads.
 */
#include "platform/com.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<int> initCount{0};
}

HResult CoInitialize(void*) {
    ++initCount;
    return kOk;
}

void CoUninitialize() {
    --initCount;
}

int comInitCount() {
    return initCount.load();
}

}  // namespace platform
