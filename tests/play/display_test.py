#!/usr/bin/python3
"""The window as the player chooses to see it, under a window manager on a
2560 x 1600 screen: --scale 2 opens it at twice the size, pixel-sharp; F11
goes desktop fullscreen with the picture at the largest whole scale, centred
on black; F10 switches to the largest smooth fit; Alt+Enter leaves fullscreen
for the window's old size and place. What the player chose is kept for the
next start (fullscreen, smooth, muted), a corrupt settings file gives the
defaults with one warning and is left alone, and a scale the screen cannot
hold or no number at all ends the program with status 2 and one line. On a
desktop with a scale factor of 2 the window opens at 2x by itself."""

import os
import subprocess
import tempfile
import numpy as np

from pictures import Pictures
from sound import RATE, frames_written, read_left
from xsession import PlaySession, XServer, fail, parse_play_args, poll, run_checks

SCREEN = (2560, 1600)
# Sharp: 2x (1600 // 720). Smooth: the full height, 600 * 1600 // 720 = 1333 wide.
SHARP_PICTURE = (680, 80, 1200, 1440)
SMOOTH_PICTURE = (613, 0, 1333, 1600)


def sharp_at_2x(picture):
    """Every 2 x 2 block of one colour: a whole-factor nearest-neighbour scale."""
    return all(np.array_equal(picture[0::2, 0::2], picture[dy::2, dx::2])
               for dy in (0, 1) for dx in (0, 1))


def black_outside(screen, box):
    x, y, width, height = box
    inside = np.zeros(screen.shape[:2], dtype=bool)
    inside[y:y + height, x:x + width] = True
    return not screen[~inside].any()


def smooth_shown(screen):
    """Black beside the smooth fit, and picture in the rows a sharp 2x leaves black."""
    px, _, width, _ = SMOOTH_PICTURE
    return black_outside(screen, SMOOTH_PICTURE) and screen[:80, px:px + width].any()


config_home_name = None


def settings_file(config):
    return os.path.join(config, "skyrail", "settings.ini")


def settings_say(lines):
    try:
        with open(settings_file(config_home_name)) as saved:
            kept = saved.read().splitlines()
        return all(line in kept for line in lines)
    except OSError:
        return False


def main():
    args = parse_play_args(__doc__)
    pictures = Pictures(args.data)
    global config_home_name
    config_home = tempfile.TemporaryDirectory(prefix="skyrail-config-")
    config_home_name = config_home.name
    env = {"XDG_CONFIG_HOME": config_home.name}
    screen_size = "%dx%d" % SCREEN

    def session(*options):
        return PlaySession(args.program, args.title, args.data, extra_env=env, args=options,
                           screen=screen_size, window_manager=True)

    def start_position_at(screen, box, step):
        x, y, width, height = box
        return pictures.start_position_shown(screen[y:y + height:step, x:x + width:step])

    def scale_fullscreen_and_smooth():
        with session("--scale", "2") as s:
            x = s.x
            windowed = None

            def two_x_window():
                nonlocal windowed
                windowed = x.geometry(s.window)
                if windowed[2:] != (1200, 1440):
                    fail("the window is %d x %d, not 1200 x 1440" % windowed[2:])
                poll("the ship at its start position, at 2x",
                     lambda: start_position_at(s.screenshot(), (0, 0, 1200, 1440), 2))
                if not sharp_at_2x(s.screenshot()):
                    fail("the 2x picture is not pixel-sharp")

            def fullscreen_sharp():
                x.tap("F11", 0.05)
                poll("the window to cover the screen",
                     lambda: x.geometry(s.window) == (0, 0) + SCREEN)
                poll("the picture centred at 2x on black", lambda: black_outside(
                    s.screenshot(), SHARP_PICTURE))
                px, py, width, height = SHARP_PICTURE
                if not sharp_at_2x(s.screenshot()[py:py + height, px:px + width]):
                    fail("the fullscreen picture is not pixel-sharp")

            def smooth_fit():
                x.tap("F10", 0.05)
                poll("the smooth picture over the full height",
                     lambda: smooth_shown(s.screenshot()))
                px, py, width, height = SMOOTH_PICTURE
                if sharp_at_2x(s.screenshot()[py:py + 1440, px:px + 1200]):
                    fail("the smooth picture is made of sharp blocks")
                # Back to sharp for the rest of this run.
                x.tap("F10", 0.05)
                poll("the sharp picture again",
                     lambda: black_outside(s.screenshot(), SHARP_PICTURE))

            def leaving_restores_the_window():
                x.key("Alt_L", True)
                x.tap("Return", 0.05)
                x.key("Alt_L", False)
                poll("the window back at its old size and place",
                     lambda: x.geometry(s.window) == windowed)
                poll("the settings file to say windowed and sharp",
                     lambda: settings_say(["fullscreen = 0", "smooth = 0"]))

            def choices_for_next_time():
                x.tap("F11", 0.05)
                x.tap("F10", 0.05)
                x.tap("m", 0.05)
                poll("the settings file to say all three", lambda: settings_say(
                    ["fullscreen = 1", "smooth = 1", "muted = 1"]))
                s.close_window()

            run_checks([
                ("--scale 2 opens a pixel-sharp 1200 x 1440 window", two_x_window),
                ("F11: fullscreen at the largest whole scale on black", fullscreen_sharp),
                ("F10: the largest smooth fit, and back", smooth_fit),
                ("Alt+Enter: back to the old size and place", leaving_restores_the_window),
                ("fullscreen, smooth and mute chosen, then closed", choices_for_next_time),
            ])

    def kept_for_the_next_start():
        with session() as s:
            poll("fullscreen from the start",
                 lambda: s.x.geometry(s.window) == (0, 0) + SCREEN)
            poll("the smooth picture", lambda: smooth_shown(s.screenshot()))
            sound = s.program.sound_file
            poll("a second of sound", lambda: frames_written(sound) >= RATE * 3 // 2)
            if np.abs(read_left(sound)).max() != 0:
                fail("sound was heard although mute was kept")
            s.close_window()

    def desktop_scale_factor_sets_the_default():
        fresh = {"XDG_CONFIG_HOME": os.path.join(config_home.name, "unused")}
        with PlaySession(args.program, args.title, args.data, extra_env=fresh, screen=screen_size,
                         resources="Xft.dpi:\t192\n") as s:
            size = poll("the window's size", lambda: s.x.geometry(s.window)[2:])
            if size != (1200, 1440):
                fail("a 2x desktop opened a %d x %d window, not 1200 x 1440" % size)
            s.close_window()

    def corrupt_file_gives_defaults():
        path = settings_file(config_home.name)
        corrupt = "fullscreen = 1\nvolume = very loud\n"
        with open(path, "w") as out:
            out.write(corrupt)
        with session() as s:
            poll("the ship at its start position in a 600 x 720 window",
                 lambda: s.x.geometry(s.window)[2:] == (600, 720)
                 and pictures.start_position_shown(s.screenshot()))
            warnings = [line for line in s.program.errors().splitlines() if "settings" in line]
            if len(warnings) != 1 or "line 2" not in warnings[0]:
                fail("not one warning naming line 2: %r" % warnings)
            s.close_window()
        with open(path) as kept:
            if kept.read() != corrupt:
                fail("the corrupt file was changed without any change by the player")

    def bad_scales_end_with_status_2():
        x = XServer(screen_size)
        fresh_config = tempfile.TemporaryDirectory(prefix="skyrail-config-")
        try:
            for options, why in [(["--scale", "3"], "the screen holds up to 2"),
                                 (["--scale", "two"], "not a number")]:
                result = subprocess.run(
                    [args.program, *options], cwd=args.data, capture_output=True, text=True,
                    timeout=120, env=dict(x.env, SDL_AUDIODRIVER="dummy", SKYRAIL_NO_MESSAGE_BOX="1",
                                          XDG_CONFIG_HOME=fresh_config.name))
                lines = result.stderr.strip().splitlines()
                if result.returncode != 2 or len(lines) != 1 or "--scale" not in lines[0]:
                    fail("%s (%s): status %d, said %r" % (options, why, result.returncode, lines))
        finally:
            x.close()
            fresh_config.cleanup()

    run_checks([
        ("scale, fullscreen and smooth", scale_fullscreen_and_smooth),
        ("the choices are kept for the next start", kept_for_the_next_start),
        ("a desktop at 2x opens the window at 2x", desktop_scale_factor_sets_the_default),
        ("a corrupt settings file gives the defaults", corrupt_file_gives_defaults),
        ("a scale too large or no number ends with status 2", bad_scales_end_with_status_2),
    ])
    config_home.cleanup()


if __name__ == "__main__":
    main()
