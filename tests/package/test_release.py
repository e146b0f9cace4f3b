#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a release promises, checked without a display.

  test_release.py command-line BUILD_DIR SOURCE_DIR
      --help, --version and options the game does not know: exit status, what goes to
      stdout and stderr. Run with no display at all, so a run that tried to open a
      window would fail with the game's "cannot open the game window".
  test_release.py version BUILD_DIR SOURCE_DIR
      --version, the manual page, the AppStream metainfo, the Debian changelog and the
      latest entry of CHANGELOG.md all name the version that CMake's project() sets.
  test_release.py man BUILD_DIR SOURCE_DIR
      The manual page renders with man -l without a warning, has the sections a
      manual page needs, and lists the options --help lists.
  test_release.py screenshots BUILD_DIR SOURCE_DIR
      Every screenshot the AppStream metainfo names is a picture committed in
      docs/screenshots/ at the size the metainfo states.
  test_release.py lintian BUILD_DIR SOURCE_DIR
      The Debian package made by cpack has no lintian error or warning.
  test_release.py reuse BUILD_DIR SOURCE_DIR
      reuse lint: every file of the source tree says its licence and copyright.
"""

import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

SKIP = 77
BOUND_SECONDS = 60


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def project_version(build_dir):
    with open(os.path.join(build_dir, "CMakeCache.txt")) as f:
        for line in f:
            if line.startswith("CMAKE_PROJECT_VERSION:"):
                return line.strip().split("=", 1)[1]
    raise Failure("no project version in %s/CMakeCache.txt" % build_dir)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", "%s is not a PNG" % path)
    return struct.unpack(">II", head[16:24])


def no_display():
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"):
        env.pop(name, None)
    return env


def run_game(build_dir, args):
    return subprocess.run([os.path.join(build_dir, "cradlewick")] + args, env=no_display(),
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True, timeout=BOUND_SECONDS)


def need_tools(*names):
    missing = [n for n in names if shutil.which(n) is None]
    check(not missing, "missing tools: %s (sh tools/install-deps.sh --test installs them)"
          % " ".join(missing))


# ---- the command line -----------------------------------------------------------------

def usage_ok(out):
    return out.startswith("Usage: cradlewick ") and "--version" in out and "--help" in out


# (arguments, exit status, what stdout must be, what the one stderr line must name)
COMMAND_LINES = [
    (["--help"], 0, usage_ok, None),
    (["-h"], 0, usage_ok, None),
    (["--version"], 0, "version", None),
    # GLUT's own options are left for GLUT, which --version never reaches.
    (["-display", ":99", "--version"], 0, "version", None),
    (["--fly"], 2, "", "--fly"),
    (["stray-word"], 2, "", "stray-word"),
    # An unknown option is refused even beside one that would print and exit.
    (["--help", "--fly"], 2, "", "--fly"),
    (["--version", "-x"], 2, "", "-x"),
    # GLUT's -display without its value would be read by GLUT as something else.
    (["-display"], 2, "", "-display"),
]


def test_command_line(build_dir, source_dir):
    version = project_version(build_dir)
    failures = []
    for args, status, stdout, named in COMMAND_LINES:
        result = run_game(build_dir, args)
        problems = []
        if result.returncode != status:
            problems.append("exit status %d, not %d" % (result.returncode, status))
        if stdout == "version":
            stdout = "cradlewick %s\n" % version
        if callable(stdout) and not stdout(result.stdout):
            problems.append("stdout is not the usage text: %r" % result.stdout[:200])
        elif isinstance(stdout, str) and result.stdout != stdout:
            problems.append("stdout is %r, not %r" % (result.stdout[:200], stdout))
        lines = result.stderr.splitlines()
        if named is None and lines:
            problems.append("stderr is not empty: %r" % result.stderr[:300])
        if named is not None and (len(lines) != 1 or named not in lines[0]):
            problems.append("stderr is not one line naming %r: %r" % (named, result.stderr))
        print("%-8s %s" % ("ok" if not problems else "FAIL", " ".join(args)))
        if problems:
            failures.append("cradlewick %s: %s" % (" ".join(args), "; ".join(problems)))
    check(not failures, "\n".join(failures))


# ---- the version everywhere -----------------------------------------------------------

def test_version(build_dir, source_dir):
    version = project_version(build_dir)
    found = {}
    found["--version"] = run_game(build_dir, ["--version"]).stdout.strip()
    with open(os.path.join(build_dir, "packaging", "cradlewick.6")) as f:
        header = next(line for line in f if line.startswith(".TH "))
    found["manual page"] = re.search(r'"cradlewick ([^"]*)"', header).group(0).strip('"')
    metainfo = os.path.join(build_dir, "packaging", "io.github.cradlewick.Cradlewick.metainfo.xml")
    releases = ElementTree.parse(metainfo).getroot().iter("release")
    found["metainfo"] = "cradlewick " + next(releases).get("version")
    with gzip.open(os.path.join(build_dir, "packaging", "changelog.gz"), "rt") as f:
        found["Debian changelog"] = "cradlewick " + re.match(r"cradlewick \(([^)]*)\)",
                                                             f.readline()).group(1)
    with open(os.path.join(source_dir, "CHANGELOG.md")) as f:
        entries = re.findall(r"^## \[(\d[^\]]*)\] - (\d{4}-\d\d-\d\d)$", f.read(), re.M)
    check(entries, "CHANGELOG.md has no released entry")
    found["CHANGELOG.md"] = "cradlewick " + entries[0][0]
    for where, value in found.items():
        print("%-18s %s" % (where, value))
    wrong = {w: v for w, v in found.items() if v != "cradlewick " + version}
    check(not wrong, "not version %s: %r" % (version, wrong))


# ---- the manual page ------------------------------------------------------------------

SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "FILES", "SEE ALSO"]


def options_in(text):
    return set(re.findall(r"(?<![\w-])(--?[a-z][a-z-]+)", text))


def test_man(build_dir, source_dir):
    need_tools("man", "groff")
    page = os.path.join(build_dir, "packaging", "cradlewick.6.gz")
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80", MAN_KEEP_STDERR="1")
    result = subprocess.run(["man", "--warnings", "-l", page], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            timeout=BOUND_SECONDS)
    check(result.returncode == 0, "man -l exited with %d: %s" % (result.returncode,
                                                                 result.stderr))
    check(not result.stderr.strip(), "man -l warns:\n%s" % result.stderr)
    text = result.stdout
    headings = [line.strip() for line in text.splitlines() if re.match(r"^[A-Z][A-Z ]+$", line)]
    print("sections: %s" % ", ".join(headings))
    missing = [s for s in SECTIONS if s not in headings]
    check(not missing, "the manual page has no %s" % ", ".join(missing))
    check(headings.index("NAME") == 0, "the manual page does not begin with NAME")

    # The options the manual page explains are those --help lists.
    body = text.split("\nOPTIONS\n", 1)[1].split("\nEXIT STATUS\n", 1)[0]
    explained = {o for o in options_in(body)
                 if re.search(r"^ {7}%s\b" % re.escape(o), body, re.M)}
    listed = options_in(run_game(build_dir, ["--help"]).stdout)
    print("options explained: %s" % " ".join(sorted(explained)))
    check(explained == listed, "the manual page explains %s, --help lists %s"
          % (sorted(explained), sorted(listed)))


# ---- the screenshots ------------------------------------------------------------------

def test_screenshots(build_dir, source_dir):
    metainfo = os.path.join(build_dir, "packaging", "io.github.cradlewick.Cradlewick.metainfo.xml")
    images = list(ElementTree.parse(metainfo).getroot().iter("image"))
    check(images, "the metainfo has no screenshot")
    for image in images:
        url = image.text.strip()
        check(url.startswith("https://") and "@" not in url, "not a web address: %r" % url)
        path = os.path.join(source_dir, "docs", "screenshots", url.rsplit("/", 1)[1])
        check(os.path.isfile(path), "%s names %s, which is not committed" % (url, path))
        size = png_size(path)
        stated = (int(image.get("width")), int(image.get("height")))
        check(size == stated, "%s is %dx%d, the metainfo says %dx%d" % ((path,) + size + stated))
        print("%s: %dx%d" % (os.path.relpath(path, source_dir), size[0], size[1]))


# ---- lintian and reuse ----------------------------------------------------------------

def test_lintian(build_dir, source_dir):
    need_tools("cpack", "lintian")
    work = tempfile.mkdtemp(prefix="cradlewick-lintian-")
    try:
        made = subprocess.run(["cpack", "-G", "DEB", "--config",
                               os.path.join(build_dir, "CPackConfig.cmake"), "-B", work],
                              cwd=build_dir, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True)
        check(made.returncode == 0, "cpack failed:\n%s" % made.stdout)
        debs = [f for f in os.listdir(work) if f.endswith(".deb")]
        check(len(debs) == 1, "cpack made %r" % debs)
        result = subprocess.run(["lintian", "--fail-on", "error,warning", "--pedantic",
                                 "--display-info", os.path.join(work, debs[0])],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        print(result.stdout, end="")
        complaints = [l for l in result.stdout.splitlines() if l[:2] in ("E:", "W:")]
        check(result.returncode == 0 and not complaints,
              "lintian complains (status %d):\n%s%s"
              % (result.returncode, "\n".join(complaints), result.stderr))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def test_reuse(build_dir, source_dir):
    need_tools("reuse")
    result = subprocess.run(["reuse", "--root", source_dir, "lint"], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    print(result.stdout[-1500:], end="")
    check(result.returncode == 0, "reuse lint finds files without licence or copyright")


TESTS = {"command-line": test_command_line, "version": test_version, "man": test_man,
         "screenshots": test_screenshots, "lintian": test_lintian, "reuse": test_reuse}


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in TESTS:
        print(__doc__)
        return 2
    try:
        status = TESTS[sys.argv[1]](os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3]))
    except Failure as failure:
        print("FAIL: %s" % failure)
        return 1
    if not status:
        print("PASS")
    return status or 0


if __name__ == "__main__":
    sys.exit(main())
