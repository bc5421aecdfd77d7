#!/usr/bin/python3
"""Start-up time and memory of a real program under Xvfb: the time from exec
to its window being mapped and the CPU time the process had used by then
(best and median of several starts; on a busy machine the CPU time is the
steadier figure), and the peak resident memory (VmHWM) of one run kept
playing for a while, with the stage's music through SDL's dummy audio driver.
A figure for people to read, not a test; it ends with status 0 whenever it
could measure.

    tools/startup/startup_figures.py --program build/release/bin/skyrail [--starts 7] [--seconds 30]

--seconds 480 plays one whole pass of the stage (14300 frames at 30 a second).
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

from Xlib import X, display

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "tests", "play"))

from xsession import XServer, fail, stop  # noqa: E402

TITLES = {"skyrail": "SOLVANE SF SHOOTING GAME DIRECT 2D",
          "skyrail2": "SOLVANE SF SHOOTING GAME DIRECT 2D VERSION"}
WAIT_SECONDS = 60.0


def window_title(connection, window):
    try:
        name = window.get_full_text_property(connection.intern_atom("_NET_WM_NAME"))
        return name or window.get_wm_name()
    except Exception:  # the window went away before we asked
        return None


def cpu_seconds(pid):
    """User and system time of every thread of the process so far."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def start_and_wait_for_window(x, program, data, title):
    """The program running, its window, and the wall and CPU seconds from exec
    to the window's map, seen on a connection of its own that hears every map."""
    watcher = display.Display(x.name)
    try:
        return watch_start(x, watcher, program, data, title)
    finally:
        watcher.close()


def watch_start(x, watcher, program, data, title):
    watcher.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    watcher.sync()
    env = dict(x.env, SDL_AUDIODRIVER="dummy", SKYRAIL_NO_MESSAGE_BOX="1")
    started = time.monotonic()
    process = subprocess.Popen([program], cwd=data, env=env, stderr=subprocess.DEVNULL)
    end = started + WAIT_SECONDS
    while time.monotonic() < end:
        if not watcher.pending_events():
            time.sleep(0.002)
        while watcher.pending_events():
            event = watcher.next_event()
            if event.type == X.MapNotify and window_title(watcher, event.window) == title:
                window = x.connection.create_resource_object("window", event.window.id)
                return process, window, time.monotonic() - started, cpu_seconds(process.pid)
        if process.poll() is not None:
            fail("the program ended with status %d before its window showed" % process.returncode)
    stop(process)
    fail("no window titled %r within %.0f s" % (title, WAIT_SECONDS))


def peak_rss_mb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def close(x, process, window):
    x.request_close(window)
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        stop(process)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--data", default=os.path.join(REPO, "data"))
    parser.add_argument("--title", help="the window's exact title (default: by the program's name)")
    parser.add_argument("--starts", type=int, default=7, help="starts timed (default 7)")
    parser.add_argument("--seconds", type=float, default=30.0,
                        help="play time of the memory run (default 30)")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    title = args.title or TITLES.get(os.path.basename(program))
    if title is None:
        parser.error("say the window's title with --title")

    x = XServer()
    try:
        times, cpu = [], []
        for _ in range(args.starts):
            process, window, seconds, used = start_and_wait_for_window(x, program, args.data, title)
            times.append(seconds)
            cpu.append(used)
            close(x, process, window)
        print("exec to window: best %.3f s, median %.3f s; CPU used by then: best %.2f s, "
              "median %.2f s (%d starts)" % (min(times), statistics.median(times), min(cpu),
                                             statistics.median(cpu), len(times)))

        process, window, _, _ = start_and_wait_for_window(x, program, args.data, title)
        shown = peak_rss_mb(process.pid)
        time.sleep(args.seconds)
        if process.poll() is not None:
            fail("the program ended with status %d during play" % process.returncode)
        print("peak memory: %.1f MB when the window showed, %.1f MB after %.0f s of play"
              % (shown, peak_rss_mb(process.pid), args.seconds))
        close(x, process, window)
    finally:
        x.close()


if __name__ == "__main__":
    main()
