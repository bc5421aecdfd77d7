// A headless window for the media layer's notifications, and the messages
// posted to it, taken as the message loop would take them.
#pragma once

#include <chrono>
#include <optional>

#include "platform/window.h"

// Made on first use and kept for the process; never shown.
platform::WindowHandle testWindow();

// The oldest message not yet taken, waiting up to timeout for one.
std::optional<platform::Message> takePostedMessage(std::chrono::milliseconds timeout);
