#!/usr/bin/python3
"""A run played in the window and recorded with --record: held arrows, single
taps, the space bar released and pressed again between two frames, and the
focus taken away and given back mid-run. After a normal close the file is
there under its name (and nothing else beside it), says which edition made
it, and the frame trace replays it headless with every checkpoint equal."""

import os
import re
import subprocess
import tempfile
import time

from pictures import Pictures
from xsession import PlaySession, fail, parse_play_args, poll, run_checks

# A release and a press a few milliseconds apart land between two frames
# (33 ms apart) most of the time; a few tries make one certain. Sent at the
# same instant, the window system would take them for the keyboard's repeat.
REPRESS_TRIES = 6
REPRESS_GAP = 0.004


def main():
    args = parse_play_args(__doc__)
    if args.trace is None:
        fail("--trace is needed")
    pictures = Pictures(args.data)
    scratch = tempfile.TemporaryDirectory(prefix="skyrail-record-")
    path = os.path.join(scratch.name, "run.keys")
    recorded = {}

    def keys_of(text):
        return [line for line in text.splitlines() if line and not line.startswith("#")]

    with PlaySession(args.program, args.title, args.data,
                     args=["--record", path]) as session:
        x = session.x

        def play():
            poll("the ship at its start position after the stage picture",
                 lambda: pictures.start_position_shown(session.screenshot()))
            x.key("Right", True)
            time.sleep(0.5)
            x.key("Right", False)
            for _ in range(3):
                x.tap("space", 0.1)
                time.sleep(0.2)
            x.key("Left", True)
            x.key("space", True)
            time.sleep(0.3)
            for _ in range(REPRESS_TRIES):
                x.key("space", False)
                time.sleep(REPRESS_GAP)
                x.key("space", True)
                time.sleep(0.3)
            x.key("space", False)
            time.sleep(0.2)
            x.key("Left", False)

        def focus_away_and_back():
            x.key("Up", True)
            time.sleep(0.3)
            other = x.other_window()
            x.focus(other)
            if not x.has_focus(other):
                fail("the other window did not take the focus")
            time.sleep(1.0)
            x.key("Up", False)
            x.focus(session.window)
            x.key("Down", True)
            time.sleep(0.5)
            x.key("Down", False)
            x.tap("space", 0.05)
            time.sleep(0.5)

        def closes_and_keeps_the_file():
            session.close_window()
            left = sorted(os.listdir(scratch.name))
            if left != ["run.keys"]:
                fail("the folder holds %s, not run.keys alone" % left)
            with open(path, encoding="ascii") as run:
                recorded["text"] = run.read()

        run_checks([
            ("held arrows, taps and a space bar pressed again", play),
            ("the focus goes and comes back", focus_away_and_back),
            ("the close request saves the run", closes_and_keeps_the_file),
        ])

    text = recorded["text"]

    def header_and_checkpoints():
        lines = text.splitlines()
        program = os.path.basename(args.program)
        if not re.fullmatch(re.escape(program) + r" \S+: .*", lines[0][2:]):
            fail("the first line does not name the program and its version: %r" % lines[0])
        if "# edition %d" % args.edition not in lines:
            fail("no edition line")
        count = re.fullmatch(r"# frames (\d+)", lines[-1])
        if count is None:
            fail("the last line is %r, not the frame count" % lines[-1])
        frames = int(count.group(1))
        hashes = [int(m.group(1)) for m in re.finditer(r"^# hash (\d+) [0-9a-f]{16}$", text, re.M)]
        expected = list(range(0, frames, 300))
        if (frames - 1) % 300 != 0:
            expected.append(frames - 1)
        if hashes != expected:
            fail("checkpoints at %s, not %s" % (hashes, expected))

    def every_kind_of_key_line():
        keys = keys_of(text)
        for wanted, what in ((r"\d+ R", "the right arrow held"), (r"\d+ LS", "left and space held"),
                             (r"\d+ S", "a tap"), (r"\d+ L\*S", "space pressed again between frames"),
                             (r"\d+ U", "the up arrow"), (r"\d+ D", "the down arrow")):
            if not any(re.fullmatch(wanted, line) for line in keys):
                fail("no line for %s in:\n%s" % (what, "\n".join(keys)))

    def verifies_headless():
        result = subprocess.run([args.trace, "--keys", path, "--verify"], capture_output=True,
                                text=True, timeout=300)
        frames = re.search(r"# frames (\d+)", text).group(1)
        if result.returncode != 0 or result.stdout != "verified %s frames\n" % frames:
            fail("verification: status %d\n%s%s\nrun:\n%s"
                 % (result.returncode, result.stdout, result.stderr, text))

    try:
        run_checks([
            ("the header names program, version and edition; checkpoints every 300 frames",
             header_and_checkpoints),
            ("the keys as the frames saw them", every_kind_of_key_line),
            ("the trace replays it with every checkpoint equal", verifies_headless),
        ])
    finally:
        scratch.cleanup()


if __name__ == "__main__":
    main()
