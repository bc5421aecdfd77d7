#include "game/game.h"

using namespace platform;

// The window, the trace, the benchmarks and the tests all paint through here,
// so the golden trace checks the very picture the window shows. It has a file
// of its own so that tests can put a stand-in runFrame under it.
void composeFrame(RenderTarget* target) {
    target->Clear({0.0f, 0.0f, 0.0f, 1.0f});
    runFrame(target);
    drawExplosions(target, brush);
}
