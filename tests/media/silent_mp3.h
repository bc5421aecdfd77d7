// MP3 files of silence made at test time with lame: a short 8 kbit/s stream
// without a stream-length header, repeated frame for frame to any length, so
// an hours-long file costs the test a second, not the minutes of encoding it.
#pragma once

#include <string>

// About seconds of mono silence at 8 kHz (whole ten-second pieces, at least
// one); empty when lame cannot be run.
std::string silentMp3(double seconds);
