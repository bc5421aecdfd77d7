/*
 * Turns game controller input into keyboard key messages. Controller events update per-pad state,
 * and the union of keys held across open pads is compared with the keys last reported. Each
 * difference is queued as a down or an up. takeGamepadMessage drains the ring queue for the
 * focused or first live window, and gamepadHolds lets keyboard handling keep a key down while a
 * pad holds it.
 */
#include "platform/sdl/gamepads.h"

#include <string>

#include "platform/pad_mapping.h"
#include "platform/sdl/sdl_window.h"
#include "platform/user_folders.h"

namespace platform {

namespace {

constexpr int kMaxPads = 8;
constexpr int kQueueLength = 64;

struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    PadState state{};
};

struct KeyChange {
    std::uint32_t virtualKey;
    bool down;
};

bool opened = false;
Pad pads[kMaxPads];
PadKeys keysSent = 0;  // the keys reported down and not yet up
KeyChange queue[kQueueLength];
// Ring buffer: queueHead indexes the oldest entry and queueCount says how many follow it.
int queueHead = 0;
int queueCount = 0;

Pad* findPad(SDL_JoystickID id) {
    for (Pad& pad : pads) {
        if (pad.controller != nullptr && pad.id == id) return &pad;
    }
    return nullptr;
}

void openPad(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (Pad& pad : pads) {
        if (pad.controller == nullptr && findPad(id) == nullptr) {
            pad = {controller, id, {}};
            return;
        }
    }
    SDL_GameControllerClose(controller);  // already open, or no room
}

// Clearing the slot drops its keys from the next union, so the caller's recount queues their
// releases.
void closePad(SDL_JoystickID id) {
    if (Pad* pad = findPad(id)) {
        SDL_GameControllerClose(pad->controller);
        *pad = {};
    }
}

// A key the keyboard still holds stays down when the pad lets go of it.
bool keyboardHolds(std::uint32_t virtualKey) {
    SDL_Scancode scancode;
    switch (virtualKey) {
        // Only the arrow keys and space are checked here; any other key counts as not held by the
        // keyboard.
        case 0x25:
            scancode = SDL_SCANCODE_LEFT;
            break;
        case 0x26:
            scancode = SDL_SCANCODE_UP;
            break;
        case 0x27:
            scancode = SDL_SCANCODE_RIGHT;
            break;
        case 0x28:
            scancode = SDL_SCANCODE_DOWN;
            break;
        case 0x20:
            scancode = SDL_SCANCODE_SPACE;
            break;
        default:
            return false;
    }
    return SDL_GetKeyboardState(nullptr)[scancode] != 0;
}

// The union is xored with keysSent to find changes before keysSent is updated. For example,
// keysSent 0b01 and held 0b10 give changed 0b11, so bit 0 is queued up and bit 1 is queued down.
void queueKeyChanges() {
    PadKeys held = 0;
    for (const Pad& pad : pads) {
        if (pad.controller != nullptr) held |= padKeysHeld(pad.state);
    }
    const PadKeys changed = held ^ keysSent;
    keysSent = held;
    for (int i = 0; i < kPadKeyCount; ++i) {
        const PadKeys bit = 1u << i;
        if ((changed & bit) == 0) continue;
        const bool down = (held & bit) != 0;
        // A release the keyboard still holds is not queued, but keysSent already drops the key, so
        // the keyboard's own release later ends it.
        if (!down && keyboardHolds(kPadKeys[i])) continue;
        if (queueCount == kQueueLength) return;
        queue[(queueHead + queueCount++) % kQueueLength] = {kPadKeys[i], down};
    }
}

// Only the d-pad, A and Start are recorded; other buttons leave the state unchanged.
void setButton(PadState& state, Uint8 button, bool down) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            state.up = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            state.down = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            state.left = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            state.right = down;
            break;
        case SDL_CONTROLLER_BUTTON_A:
            state.south = down;
            break;
        case SDL_CONTROLLER_BUTTON_START:
            state.start = down;
            break;
        default:
            break;
    }
}

// Messages go to the focused window when it is one of ours, otherwise to the first live window;
// the result is nullptr when there is none.
WindowHandle padTargetWindow() {
    if (SDL_Window* focused = SDL_GetKeyboardFocus()) {
        if (WindowHandle window = windowFromSdlId(SDL_GetWindowID(focused))) return window;
    }
    for (PlatformWindow& window : windowTable) {
        if (window.alive) return &window;
    }
    return nullptr;
}

}  // namespace

void openGamepads() {
    // A pad let go of while another window has the focus must still be heard.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // If the subsystem fails to start, opened stays false and closeGamepads does nothing.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    opened = true;
    // Missing is the usual case; a broken line is skipped by SDL.
    const std::string mappings = userConfigFolder() + "/skyrail/gamecontrollerdb.txt";
    SDL_GameControllerAddMappingsFromFile(mappings.c_str());
}

void closeGamepads() {
    if (!opened) return;
    for (Pad& pad : pads) {
        if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
        pad = {};
    }
    keysSent = 0;
    queueHead = queueCount = 0;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    opened = false;
}

// Returns true for every controller event type even when the pad is unknown, and false for
// anything else.
bool handleGamepadEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            openPad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            closePad(event.cdevice.which);
            queueKeyChanges();
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* pad = findPad(event.cbutton.which)) {
                setButton(pad->state, event.cbutton.button, event.cbutton.state == SDL_PRESSED);
                queueKeyChanges();
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* pad = findPad(event.caxis.which)) {
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    pad->state.stickX = event.caxis.value;
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    pad->state.stickY = event.caxis.value;
                queueKeyChanges();
            }
            return true;
        default:
            return false;
    }
}

// A change with no window to receive it is discarded rather than kept, and the loop moves on to
// the next one.
bool takeGamepadMessage(Message* message) {
    while (queueCount > 0) {
        const KeyChange change = queue[queueHead];
        queueHead = (queueHead + 1) % kQueueLength;
        --queueCount;
        WindowHandle window = padTargetWindow();
        if (window == nullptr) continue;
        *message = {window, change.down ? kKeyDownMessage : kKeyUpMessage, change.virtualKey, 0};
        return true;
    }
    return false;
}

// Reads keysSent, so a key the pad has let go of stops counting even while its up message is still
// queued.
bool gamepadHolds(std::uint32_t virtualKey) {
    return (keysSent & padKeyBit(virtualKey)) != 0;
}

}  // namespace platform
