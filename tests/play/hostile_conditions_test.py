#!/usr/bin/python3
"""The program where a hostile tester puts it: without a display, on a screen
it cannot draw on, signalled during start-up or while its message box is up,
with its display taken away during play, and without a sound device. Each ends
in one plain line on standard error and a known status; none hangs, runs on
invisibly or leaves a process behind."""

import os
import shutil
import signal
import subprocess
import tempfile

from xsession import XServer, fail, parse_play_args, poll, run_checks, stop

CAPTION = "D2Dデモ"
# SIGINT and SIGTERM, as /proc/<pid>/status shows them blocked.
CLOSE_SIGNALS_MASK = (1 << (signal.SIGINT - 1)) | (1 << (signal.SIGTERM - 1))

# Stands in for the desktop's dialog program, which SDL runs to show a message
# box: a window titled as the box would be, that stays until it is closed.
DIALOG_STAND_IN = """#!/bin/sh
title=box
while [ $# -gt 0 ]; do
    case "$1" in --title) title="$2"; shift ;; esac
    shift
done
exec xmessage -title "$title" "$title"
"""


class Run:
    """The program started in folder with env, its standard error kept."""

    def __init__(self, program, folder, env):
        self.scratch = tempfile.TemporaryDirectory(prefix="skyrail-hostile-")
        self.errors_path = os.path.join(self.scratch.name, "stderr.txt")
        with open(self.errors_path, "w") as errors:
            self.process = subprocess.Popen([program], cwd=folder, env=env, stderr=errors)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        stop(self.process)
        self.scratch.cleanup()
        return False

    def errors(self):
        with open(self.errors_path, encoding="utf-8", errors="replace") as errors:
            return errors.read()

    def running(self):
        return self.process.poll() is None

    def status(self, seconds=60):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            fail("still running %.0f s on:\n%s" % (seconds, self.errors()))

    def expect_end(self, status, words=None):
        """Ends by itself with status; with words, its standard error is one
        line holding them."""
        ended = self.status()
        said = self.errors()
        if ended != status or "Sanitizer" in said:
            fail("exit status %d, not %d:\n%s" % (ended, status, said))
        lines = [line for line in said.splitlines() if line.strip()]
        if words is not None and (len(lines) != 1 or words not in lines[0]):
            fail("standard error is not one line with %r:\n%s" % (words, said))

    def close_signals_taken(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            for line in status:
                if line.startswith("SigBlk:"):
                    return int(line.split()[1], 16) & CLOSE_SIGNALS_MASK == CLOSE_SIGNALS_MASK
        return False


def display_without_server():
    """A display name no X server answers on."""
    number = 990
    while os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
        number += 1
    return ":%d" % number


def quiet_env(base):
    """Silent on purpose, so that standard error holds only what is tested."""
    env = dict(base, SDL_AUDIODRIVER="dummy", SKYRAIL_NO_MESSAGE_BOX="1")
    env.pop("SDL_VIDEODRIVER", None)
    return env


def main():
    args = parse_play_args(__doc__)
    x = XServer()
    limit = 60 * args.slowness

    def find_game():
        return x.find_window(args.title)

    def without_display():
        env = quiet_env(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        gone_name = display_without_server()
        cases = [
            ("no display at all", env, "cannot show the window: no display"),
            ("SDL's X11 driver asked for, no display", dict(env, SDL_VIDEODRIVER="x11"),
             "cannot show the window: no display"),
            ("DISPLAY names a server that is gone", dict(env, DISPLAY=gone_name),
             "cannot show the window: cannot open the display " + gone_name),
        ]
        for name, case_env, words in cases:
            with Run(args.program, args.data, case_env) as run:
                try:
                    run.expect_end(1, words)
                except Exception as failure:
                    fail("%s: %s" % (name, failure))

    def palette_screen():
        palette = XServer(screen="640x480", depth=8)
        try:
            with Run(args.program, args.data, quiet_env(palette.env)) as run:
                run.expect_end(1, "cannot show the window: the screen's colours are a palette")
        finally:
            palette.close()

    def signal_during_start_up():
        for number in (signal.SIGINT, signal.SIGTERM):
            with Run(args.program, args.data, quiet_env(x.env)) as run:
                # The first thing the program does; a signal before it ends it
                # the default way, as in any program.
                poll("the close signals taken", lambda: not run.running() or
                     run.close_signals_taken(), interval=0.001)
                if find_game() is not None:
                    fail("the window showed before the signal could be sent")
                run.process.send_signal(number)
                try:
                    run.expect_end(0, None)
                except Exception as failure:
                    fail("%s: %s" % (signal.Signals(number).name, failure))

    def signal_while_message_box_is_up():
        with tempfile.TemporaryDirectory(prefix="skyrail-hostile-") as scratch:
            folder = os.path.join(scratch, "data")
            shutil.copytree(args.data, folder)
            os.remove(os.path.join(folder, "sound", "Loc2.mp3"))
            tools = os.path.join(scratch, "bin")
            os.mkdir(tools)
            stand_in = os.path.join(tools, "zenity")
            with open(stand_in, "w") as script:
                script.write(DIALOG_STAND_IN)
            os.chmod(stand_in, 0o755)
            env = dict(quiet_env(x.env), PATH=tools + os.pathsep + os.environ["PATH"])
            env.pop("SKYRAIL_NO_MESSAGE_BOX")
            for number in (signal.SIGTERM, signal.SIGINT):
                with Run(args.program, folder, env) as run:
                    def box_shown():
                        if not run.running():
                            fail("ended with status %d before its message box showed:\n%s"
                                 % (run.process.returncode, run.errors()))
                        return x.find_window(CAPTION)

                    poll("the message box", box_shown, deadline=limit)
                    run.process.send_signal(number)
                    run.expect_end(1, None)
                    poll("the message box gone with the program (%s)"
                         % signal.Signals(number).name,
                         lambda: x.find_window(CAPTION) is None, deadline=10)

    def display_taken_away():
        cases = [
            ("its X connection killed", lambda window: window.kill_client()),
            ("its window destroyed by another client", lambda window: window.destroy()),
        ]
        for name, take_away in cases:
            with Run(args.program, args.data, quiet_env(x.env)) as run:
                def game_shown():
                    if not run.running():
                        fail("%s: ended with status %d before its window showed:\n%s"
                             % (name, run.process.returncode, run.errors()))
                    return find_game()

                window = poll("the window", game_shown, deadline=limit)
                take_away(window)
                x.connection.sync()
                try:
                    run.expect_end(1, "the display went away")
                except Exception as failure:
                    fail("%s: %s" % (name, failure))

    def no_sound_device():
        with tempfile.TemporaryDirectory(prefix="skyrail-hostile-") as scratch:
            # ALSA without a single device defined, as on a machine without a sound card.
            empty_config = os.path.join(scratch, "asound.conf")
            open(empty_config, "w").close()
            env = dict(quiet_env(x.env), SDL_AUDIODRIVER="alsa", ALSA_CONFIG_PATH=empty_config)
            with Run(args.program, args.data, env) as run:
                window = poll("the window", lambda: run.running() and find_game(), deadline=limit)
                x.request_close(window)
                run.expect_end(0, "no sound device: the game plays silently")

    try:
        run_checks([
            ("no display: one line and status 1", without_display),
            ("an 8-bit palette screen: one line and status 1, no loop", palette_screen),
            ("a close signal during start-up: the normal close", signal_during_start_up),
            ("a signal while the message box is up: the box goes with the program",
             signal_while_message_box_is_up),
            ("the display taken away during play: one line and status 1", display_taken_away),
            ("no sound device: one plain line, and the game plays", no_sound_device),
        ])
    finally:
        x.close()


if __name__ == "__main__":
    main()
