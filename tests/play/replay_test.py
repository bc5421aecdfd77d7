#!/usr/bin/python3
"""A recorded run watched again with --replay: the arrows and the space bar
of the keyboard change nothing while it plays, and when it ends no key is
held and the keyboard plays again. Recording the replay itself proves it: the
trace verifies the new file, and its key lines are the old run's, a release of
every key at its end, then only the key pressed after it. A run of the other edition, a malformed
file, and an existing file to record over without --force are refused with
one line and status 2 before any window opens."""

import glob
import os
import re
import subprocess
import tempfile
import time

from xsession import PlaySession, fail, parse_play_args, poll, run_checks

REPLAYED_FRAMES = 150  # five seconds
RUN = """# a short run, written by hand
0 R
12 RS
14 R*S
20 LS
22 L*S
40 U
70 -
90 D
100 *D
130 L
# frames %d
""" % REPLAYED_FRAMES


def key_lines(text, before):
    return [line for line in text.splitlines()
            if line and not line.startswith("#") and int(line.split()[0]) < before]


def main():
    args = parse_play_args(__doc__)
    if args.trace is None:
        fail("--trace is needed")
    scratch = tempfile.TemporaryDirectory(prefix="skyrail-replay-")
    run_path = os.path.join(scratch.name, "run.keys")
    again_path = os.path.join(scratch.name, "again.keys")
    with open(run_path, "w") as run:
        run.write("# edition %d\n" % args.edition + RUN)

    def refused(program_args, message):
        result = subprocess.run([args.program, *program_args], cwd=args.data, capture_output=True,
                                text=True, timeout=60, env=dict(os.environ, DISPLAY=":none"))
        if result.returncode != 2 or message not in result.stderr or result.stderr.count("\n") != 1:
            fail("status %d, standard error %r" % (result.returncode, result.stderr))

    def refusals():
        other = os.path.join(scratch.name, "other.keys")
        with open(other, "w") as run:
            run.write("# edition %d\n0 L\n# frames 3\n" % (3 - args.edition))
        malformed = os.path.join(scratch.name, "malformed.keys")
        with open(malformed, "w") as run:
            run.write("0 L\n5 Q\n")
        refused(["--replay", other], "was recorded by edition %d" % (3 - args.edition))
        refused(["--replay", malformed], "line 2: unknown key 'Q'")
        refused(["--record", run_path], "already exists (--force records over it)")
        with open(run_path) as run:
            if "# frames %d" % REPLAYED_FRAMES not in run.read():
                fail("the refused recording touched the file")

    def replays_ignoring_the_keyboard():
        with PlaySession(args.program, args.title, args.data,
                         args=["--replay", run_path, "--record", again_path]) as session:
            x = session.x
            # The keyboard's game keys while the run plays: none of them may count.
            end = time.monotonic() + 2.0
            while time.monotonic() < end:
                x.tap("Left", 0.1)
                x.tap("space", 0.05)
            # The recording shows when the run has ended: the up arrow, ignored
            # until then, is written down from the first frame after it. The
            # program's speed decides how long that takes, more so in a
            # sanitizer build.
            def up_counts_again():
                x.tap("Up", 0.2)
                for part in glob.glob(again_path + ".*.part"):
                    with open(part) as recording:
                        if any(int(line.split()[0]) > REPLAYED_FRAMES and line.endswith(" U")
                               for line in key_lines(recording.read(), 1 << 31)):
                            return True
                return False
            poll("the up arrow to count after the run", up_counts_again,
                 deadline=60.0 * args.slowness, interval=0.3)
            session.close_window()

    def verifies_headless():
        with open(again_path) as again:
            text = again.read()
        if key_lines(text, REPLAYED_FRAMES) != key_lines(RUN, REPLAYED_FRAMES):
            fail("the replay recorded other keys:\n%s" % text)
        after = key_lines(text, 1 << 31)[len(key_lines(RUN, REPLAYED_FRAMES)):]
        if not after or after[0] != "%d -" % REPLAYED_FRAMES:
            fail("the keys of the run were not let go when it ended:\n%s" % text)
        if any(line.split()[1] not in ("U", "-") for line in after):
            fail("the keyboard played other keys after the run:\n%s" % text)
        frames = int(re.search(r"# frames (\d+)", text).group(1))
        if frames <= REPLAYED_FRAMES:
            fail("the game did not go on after the run (%d frames)" % frames)
        result = subprocess.run([args.trace, "--keys", again_path, "--verify"],
                                capture_output=True, text=True, timeout=300)
        if result.returncode != 0:
            fail("verification: status %d\n%s%s" % (result.returncode, result.stdout, result.stderr))

    try:
        run_checks([
            ("other edition, malformed file, existing file: status 2", refusals),
            ("the run plays in the window while the keyboard is ignored", replays_ignoring_the_keyboard),
            ("recorded again, it gives the same keys and every checkpoint equal", verifies_headless),
        ])
    finally:
        scratch.cleanup()


if __name__ == "__main__":
    main()
