// The volume of all sound and its mute switch. UI thread only.
#pragma once

inline constexpr int kVolumeStep = 10;  // percent per press of minus or plus

extern int volumePercent;  // 0 to 100
extern bool muted;

// Sends the current volume (0 while muted) to the sound output.
void applyVolume();
void toggleMute();
// Moves the volume by steps (negative: quieter), within 0 to 100. A change
// of volume also ends the mute, so the player hears what was chosen.
void changeVolume(int steps);
