/*
 * Encodes ten seconds of raw zero samples once with the lame command, in a scratch directory, and
 * then joins that MP3 piece to itself as many times as the requested length needs.
 */
#include "tests/media/silent_mp3.h"

#include <cmath>
#include <cstdlib>

#include "tests/imaging/scratch_dir.h"

std::string silentMp3(double seconds) {
    constexpr int kPieceSeconds = 10;
    ScratchDir dir;
    // The raw input must match lame's flags: 8000 samples a second, 2 bytes each, for 10 seconds,
    // which is 160000 zero bytes.
    dir.write("silence.raw", std::string(8000 * 2 * kPieceSeconds, '\0'));
    const std::string command = "cd '" + dir.path().string() +
                                "' && lame --quiet -r -s 8 --bitwidth 16 --signed --little-endian "
                                "-m m -b 8 -t silence.raw piece.mp3 2>/dev/null";
    // Any nonzero status, including lame not being installed, gives the empty string.
    if (std::system(command.c_str()) != 0) return {};
    const std::string piece = readBytes(dir / "piece.mp3");
    // Rounds to the nearest whole piece, never below one: 24 seconds gives lround(2.4) = 2 pieces,
    // and 3 seconds gives 0, raised to 1.
    const long pieces = std::max(1L, std::lround(seconds / kPieceSeconds));
    std::string file;
    file.reserve(piece.size() * static_cast<std::size_t>(pieces));
    for (long i = 0; i < pieces; ++i) file += piece;
    return file;
}
