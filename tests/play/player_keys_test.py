#!/usr/bin/python3
"""The player's own keys around the game: P pauses with a sign over the
picture and resumes; F12 saves the frame itself (600 x 720, without the sign)
as a PNG in the pictures folder the user-dirs file names, under fresh names,
and says why when it cannot; M silences all sound and brings it back; minus
turns the volume down to nothing and plus up again."""

import glob
import os
import tempfile
import time

import numpy as np
from PIL import Image

from pictures import Pictures
from sound import RATE, first_audible, frames_written, read_left
from xsession import PlaySession, fail, parse_play_args, poll, run_checks

STILL_SECONDS = 1.0
# The sign darkens the picture to half: at most this far from half the frame.
DARKENED_TOLERANCE = 3
# A tenth of a second of exact zeros: the music never has that.
SILENCE_SEEN = RATE // 10
LISTEN_SECONDS = 1.0


def write_user_dirs(config, pictures):
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "user-dirs.dirs"), "w") as dirs:
        dirs.write('# written by the test\nXDG_PICTURES_DIR="%s"\n' % pictures)


def main():
    args = parse_play_args(__doc__)
    pictures = Pictures(args.data)
    home = tempfile.TemporaryDirectory(prefix="skyrail-home-")
    config = os.path.join(home.name, "config")
    picture_folder = os.path.join(home.name, "shots")
    write_user_dirs(config, picture_folder)
    env = {"HOME": home.name, "XDG_CONFIG_HOME": config}
    with PlaySession(args.program, args.title, args.data, extra_env=env) as session:
        x = session.x
        sound_file = session.program.sound_file
        paused_screen = None

        def silent_since(first_frame):
            samples = read_left(sound_file, max(first_frame, 0))
            return len(samples) >= SILENCE_SEEN and np.abs(samples).max() == 0

        def saved_paths(count):
            prefix = "screenshot saved: "
            paths = [line[len(prefix):] for line in session.program.output().splitlines()
                     if line.startswith(prefix)]
            return paths if len(paths) == count else None

        def changes(seconds):
            before = session.screenshot()
            time.sleep(seconds)
            return not np.array_equal(before, session.screenshot())

        def running():
            poll("the ship at its start position after the stage picture",
                 lambda: pictures.start_position_shown(session.screenshot()))

        def pause_holds_the_game_and_shows_it():
            nonlocal paused_screen
            x.tap("p", 0.05)
            poll("the picture to stand still", lambda: not changes(0.3))
            paused_screen = session.screenshot()
            time.sleep(STILL_SECONDS)
            if not np.array_equal(paused_screen, session.screenshot()):
                fail("the picture changed in the %.0f s after P" % STILL_SECONDS)
            # The sign: two light bars in the middle of the darkened picture.
            middle = paused_screen[340:380, 270:330].astype(int)
            bars = middle[:, [10, 50]].min()
            gap = middle[:, 30].max()
            if bars < 200 or gap > 140:
                fail("no pause sign in the middle (bars %d, gap %d)" % (bars, gap))

        def screenshot_is_the_frame_without_the_sign():
            x.tap("F12", 0.05)
            said = poll("the path on standard output", lambda: saved_paths(1))
            folder = os.path.join(picture_folder, "Skyrail")
            if os.path.dirname(said[0]) != folder or not said[0].endswith(".png"):
                fail("saved as %s, not as a PNG in %s" % (said[0], folder))
            frame = np.asarray(Image.open(said[0]).convert("RGB")).astype(int)
            if frame.shape != (720, 600, 3):
                fail("the PNG is %s, not 600 x 720" % (frame.shape,))
            shown = paused_screen.astype(int)
            # Away from the bars the window shows the frame at half brightness.
            outside = np.ones((720, 600), dtype=bool)
            outside[300:420, 240:360] = False
            error = np.abs(shown - frame // 2)[outside].max()
            if error > DARKENED_TOLERANCE:
                fail("the PNG is not the paused frame (off by up to %d)" % error)
            out = session.program.process
            if out.poll() is not None:
                fail("the program ended after F12")

        def second_screenshot_gets_its_own_name():
            x.tap("F12", 0.05)
            said = poll("a second path", lambda: saved_paths(2))
            shots = glob.glob(os.path.join(picture_folder, "Skyrail", "*"))
            if said[0] == said[1] or sorted(shots) != sorted(said):
                fail("two presses left %s, said %s" % (shots, said))

        def unwritable_folder_is_reported_and_play_goes_on():
            blocker = os.path.join(home.name, "a-file")
            open(blocker, "w").close()
            write_user_dirs(config, os.path.join(blocker, "shots"))
            x.tap("F12", 0.05)
            poll("the reason on standard error",
                 lambda: "screenshot not saved" in session.program.errors())
            x.tap("p", 0.05)
            poll("the game to go on after P", lambda: changes(0.3))

        def silence_while(what, press, release):
            poll("music", lambda: first_audible(read_left(sound_file)) is not None)
            press()
            # The key takes effect within a frame or two; what was mixed before still plays.
            poll("silence", lambda: silent_since(frames_written(sound_file) - SILENCE_SEEN))
            start = frames_written(sound_file)
            time.sleep(LISTEN_SECONDS)
            heard = read_left(sound_file, start)
            if len(heard) < RATE // 2:
                fail("only %d frames of sound in %.0f s" % (len(heard), LISTEN_SECONDS))
            if np.abs(heard).max() != 0:
                fail("sound went on %s" % what)
            release()
            poll("sound again after " + what,
                 lambda: first_audible(read_left(sound_file, start)) is not None)

        def mute_silences_everything():
            silence_while("while muted", lambda: x.tap("m", 0.05), lambda: x.tap("m", 0.05))

        def volume_down_to_nothing_and_up():
            def down():
                for _ in range(10):
                    x.tap("minus", 0.03)

            silence_while("at volume 0", down, lambda: [x.tap("equal", 0.03) for _ in range(5)])

        run_checks([
            ("the game runs", running),
            ("P holds the game and shows a pause sign", pause_holds_the_game_and_shows_it),
            ("F12 saves the frame itself as a PNG", screenshot_is_the_frame_without_the_sign),
            ("a second F12 gets a name of its own", second_screenshot_gets_its_own_name),
            ("an unwritable folder is reported and play goes on",
             unwritable_folder_is_reported_and_play_goes_on),
            ("M silences all sound and brings it back", mute_silences_everything),
            ("minus turns the sound down to nothing, plus up", volume_down_to_nothing_and_up),
            ("the close request ends it with status 0", session.close_window),
        ])
    home.cleanup()


if __name__ == "__main__":
    main()
