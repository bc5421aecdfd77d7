// What an X desktop tells its programs about itself outside SDL's view.
#pragma once

namespace platform {

// Xft.dpi from the desktop's resources, which desktops with a scale factor
// set (192 for 2x); 0 where there is no X display or no such resource.
float desktopFontDpi();

}  // namespace platform
