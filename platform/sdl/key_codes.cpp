/*
 * Turns SDL key codes into the virtual-key codes that the key tables are indexed by. Letters,
 * digits and F1 to F12 are mapped by their offset within a range, a fixed set of other keys one by
 * one, and any other key gives 0.
 */
#include "platform/sdl/key_codes.h"

namespace platform {

std::uint32_t virtualKeyFromKeycode(SDL_Keycode key) {
    // SDL's letter codes run from SDLK_a to SDLK_z and map to the capitals, so SDLK_c gives 'A' +
    // 2 = 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<std::uint32_t>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<std::uint32_t>(key - SDLK_0);
    // F1 to F12 take consecutive codes from 0x70: F3 gives 0x72, and F10 gives 0x79, which is
    // kVkF10.
    if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + static_cast<std::uint32_t>(key - SDLK_F1);
    switch (key) {
        case SDLK_BACKSPACE:
            return 0x08;
        case SDLK_TAB:
            return 0x09;
        case SDLK_RETURN:
            return 0x0D;
        // Left and right modifiers share one code, so the tables cannot tell them apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 0x10;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 0x11;
        case SDLK_LALT:
        case SDLK_RALT:
            return kVkMenu;
        case SDLK_PAUSE:
            return 0x13;
        case SDLK_ESCAPE:
            return 0x1B;
        case SDLK_SPACE:
            return 0x20;
        case SDLK_PAGEUP:
            return 0x21;
        case SDLK_PAGEDOWN:
            return 0x22;
        case SDLK_END:
            return 0x23;
        case SDLK_HOME:
            return 0x24;
        case SDLK_LEFT:
            return 0x25;
        case SDLK_UP:
            return 0x26;
        case SDLK_RIGHT:
            return 0x27;
        case SDLK_DOWN:
            return 0x28;
        case SDLK_INSERT:
            return 0x2D;
        case SDLK_DELETE:
            return 0x2E;
        case SDLK_KP_PLUS:
            return 0x6B;
        case SDLK_KP_MINUS:
            return 0x6D;
        // Both of SDL's mute keys give the same code.
        case SDLK_AUDIOMUTE:
        case SDLK_MUTE:
            return 0xAD;
        case SDLK_VOLUMEDOWN:
            return 0xAE;
        case SDLK_VOLUMEUP:
            return 0xAF;
        // Plus is shifted on some layouts and a key of its own on others.
        case SDLK_EQUALS:
        case SDLK_PLUS:
            return 0xBB;
        case SDLK_MINUS:
            return 0xBD;
        // 0 stands for no code of its own, so the key tables do not see the key at all.
        default:
            return 0;
    }
}

}  // namespace platform
