# The browser build with Debian's emscripten. Its programs (the trace tools) run
# under node; node 18 and later need their own fetch switched off to run them.
find_program(SKYRAIL_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SKYRAIL_NODE} --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
