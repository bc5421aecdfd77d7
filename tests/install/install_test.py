#!/usr/bin/python3
"""The install as a packager makes it: `cmake --install` into a staging root
(DESTDIR), every file where a desktop expects it, the menu entries, metainfo
and manual pages clean under their checkers, the manual pages listing all that
--help lists, and the installed program, moved
elsewhere, started from a folder without data, opening its window and closing
normally."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def run(command, **kwargs):
    done = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        fail("%s exited with %d:\n%s%s" % (" ".join(command), done.returncode, done.stdout,
                                           done.stderr))
    return done


def check_layout(usr, version):
    expected = ["bin/skyrail", "bin/skyrail2", "share/skyrail/images/back01.png",
                "share/skyrail/images/jiki1.png", "share/skyrail/sound/bgm01.mp3",
                "share/skyrail/sound/Loc2.mp3", "share/applications/org.skyrail.Skyrail.desktop",
                "share/applications/org.skyrail.Skyrail2.desktop",
                "share/metainfo/org.skyrail.Skyrail.metainfo.xml",
                "share/man/man6/skyrail.6.gz", "share/man/man6/skyrail2.6.gz",
                "share/icons/hicolor/scalable/apps/skyrail.svg",
                "share/doc/skyrail/copyright"]
    expected += ["share/icons/hicolor/%dx%d/apps/skyrail.png" % (s, s) for s in ICON_SIZES]
    for path in expected:
        if not os.path.isfile(os.path.join(usr, path)):
            fail("not installed: " + path)
    for program in ("skyrail", "skyrail2"):
        if not os.access(os.path.join(usr, "bin", program), os.X_OK):
            fail(program + " is not executable")
    metainfo = open(os.path.join(usr, "share/metainfo/org.skyrail.Skyrail.metainfo.xml")).read()
    if 'version="%s"' % version not in metainfo:
        fail("the metainfo does not carry version " + version)


def check_with_tools(usr):
    for desktop in ("org.skyrail.Skyrail.desktop", "org.skyrail.Skyrail2.desktop"):
        done = run(["desktop-file-validate", os.path.join(usr, "share/applications", desktop)])
        if done.stdout.strip():
            fail("desktop-file-validate on %s:\n%s" % (desktop, done.stdout))
    run(["appstreamcli", "validate", "--no-net", "--pedantic",
         os.path.join(usr, "share/metainfo/org.skyrail.Skyrail.metainfo.xml")])
    for page in ("skyrail.6.gz", "skyrail2.6.gz"):
        # What Debian's checker runs: groff's warnings while formatting the page.
        done = run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z",
                    os.path.join(usr, "share/man/man6", page)],
                   env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80"))
        if done.stderr.strip():
            fail("man page %s has warnings:\n%s" % (page, done.stderr))


def help_rows(program):
    """The first column of each row of --help's Options, Keys and Environment."""
    rows, section = [], None
    for line in run([program, "--help"]).stdout.splitlines():
        if line.endswith(":") and not line.startswith(" "):
            section = line[:-1]
        elif section in ("Options", "Keys", "Environment") and line.startswith("  "):
            left = re.split(r"\s{2,}", line.strip())[0]
            if section == "Options":
                rows.append(left.split()[0])
            else:
                rows += left.split(", ")
    return rows


def check_manual_lists_help(usr):
    """Every option, key and variable --help names is in the manual page too."""
    for program in ("skyrail", "skyrail2"):
        page = subprocess.run(["gzip", "-dc", os.path.join(usr, "share/man/man6", program + ".6.gz")],
                              capture_output=True, check=True).stdout
        text = subprocess.run(["groff", "-man", "-Tutf8", "-rLL=2000n", "-P-cbu"], input=page,
                              capture_output=True, check=True).stdout.decode()
        text = re.sub("[\u2010\u2212]", "-", text)
        missing = [row for row in help_rows(os.path.join(usr, "bin", program)) if row not in text]
        if missing:
            fail("%s(6) lacks what --help lists: %s" % (program, ", ".join(missing)))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the build folder to install from")
    parser.add_argument("--version", required=True)
    parser.add_argument("--window-test", required=True, help="window_close_test.py")
    parser.add_argument("--python", default="/usr/bin/python3")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="skyrail-install-") as scratch:
        stage = os.path.join(scratch, "stage")
        run(["cmake", "--install", args.build, "--prefix", "/usr"],
            env=dict(os.environ, DESTDIR=stage))
        usr = os.path.join(stage, "usr")
        check_layout(usr, args.version)
        check_with_tools(usr)
        check_manual_lists_help(usr)

        done = run([os.path.join(usr, "bin/skyrail"), "--version"])
        if done.stdout != "skyrail %s\n" % args.version:
            fail("--version printed %r" % done.stdout)

        # Moved away from where it was installed to, and started from a folder
        # with no data in it.
        moved = os.path.join(scratch, "elsewhere")
        shutil.move(usr, moved)
        home = os.path.join(scratch, "home")
        os.mkdir(home)
        env = dict(os.environ)
        env.pop("SKYRAIL_DATA_DIR", None)
        played = subprocess.run([args.python, args.window_test, "--program",
                                 os.path.join(moved, "bin/skyrail"), "--title",
                                 "SOLVANE SF SHOOTING GAME DIRECT 2D", "--data", home], env=env)
        if played.returncode != 0:
            fail("the moved install did not play")
    print("ok: installed, checked, moved and played")


if __name__ == "__main__":
    main()
