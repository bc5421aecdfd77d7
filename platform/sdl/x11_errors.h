// X errors: harmless races of SDL's own are ignored; any other error, or a
// broken connection, ends the program with one line on standard error.
#pragma once

namespace platform {

// Call before SDL opens its video: SDL's own handler then passes errors on to
// this one and puts it back when the video closes.
void takeOverXErrors();

}  // namespace platform
