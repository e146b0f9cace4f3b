#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installed game, as a player gets it.

  test_package.py deb  BUILD_DIR SOURCE_DIR
      Makes the Debian package with cpack, checks that it declares the packages of the
      libraries the game links, installs it with apt, validates the installed desktop
      entry and AppStream metainfo and the documents Debian asks for (copyright, changelog,
      manual page), starts the desktop entry's command with a player's PATH from an
      unrelated directory, checks the game's window and title picture, clicks the title and
      sees the nursery; then quits the game with Escape, expects its exit status through
      the launcher, and removes the package. Needs root (apt); skipped otherwise.

  test_package.py tree BUILD_DIR SOURCE_DIR
      Installs with `cmake --install` under another prefix, staged with DESTDIR, and starts
      the staged launcher through a symlink found on PATH from an unrelated directory, and
      plays as above.

Both start the game on the display in $DISPLAY (the tests run under `xvfb-run -a ctest`).
"""

import configparser
import glob
import gzip
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

from test_release import Failure, check, need_tools, png_size, project_version

SKIP = 77
TITLE = "Cradlewick"
# Small copies of the picture on screen and of the title picture are compared.
SMALL_W, SMALL_H = 64, 48
# Mean difference per channel (0..1) between the window and the title picture, at
# that size, below which the title counts as shown. Scaling and filtering in GL and
# ImageMagick stay far below it; another picture or a blank window do not.
TITLE_MATCH = 0.08
# Standard deviation (0..255) below which a picture counts as one flat colour.
FLAT = 6.0
# Bounds for things that must happen; reaching one is a failure, never a pass.
BOUND_SECONDS = 90
# The PATH a player has in Debian (/etc/profile for users other than root).
PLAYER_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"


def run(command, **kwargs):
    """Runs a command, returns its output; a non-zero exit fails the test."""
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, **kwargs)
    if result.returncode != 0:
        raise Failure("%s exited with %d\n%s%s" % (" ".join(command), result.returncode,
                                                    result.stdout, result.stderr))
    return result.stdout


# ---- pictures -------------------------------------------------------------------------

def small_rgb(png_args):
    """RGB bytes of a picture scaled to SMALL_W x SMALL_H, read through ImageMagick.
    png_args: what comes before the resize on convert's command line."""
    data = subprocess.run(["convert"] + png_args + [
        "-alpha", "off", "-resize", "%dx%d!" % (SMALL_W, SMALL_H), "-depth", "8", "rgb:-"],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True).stdout
    check(len(data) == SMALL_W * SMALL_H * 3, "convert gave %d bytes" % len(data))
    return data


def spread(rgb):
    mean = sum(rgb) / len(rgb)
    return (sum((v - mean) ** 2 for v in rgb) / len(rgb)) ** 0.5


def difference(a, b):
    return sum(abs(x - y) for x, y in zip(a, b)) / (255.0 * len(a))


# ---- the running game -----------------------------------------------------------------

def game_environment():
    env = dict(os.environ)
    env["SDL_AUDIODRIVER"] = "dummy"  # the test display has no sound card
    return env


def output_of(process):
    process.log.flush()
    process.log.seek(0)
    return process.log.read()


def find_window(process):
    """The game's window id, once it exists; fails if the game ends first."""
    deadline = time.monotonic() + BOUND_SECONDS
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise Failure("the game ended (status %d) before showing its window\n%s"
                          % (process.returncode, output_of(process)))
        found = subprocess.run(["xdotool", "search", "--name", "^%s$" % TITLE],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        ids = found.stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.2)
    raise Failure("no window named %r appeared" % TITLE)


def left_part(rgb, fraction):
    """The columns of a small picture left of `fraction` of its width."""
    cols = int(SMALL_W * fraction)
    return b"".join(rgb[3 * SMALL_W * y:3 * (SMALL_W * y + cols)] for y in range(SMALL_H))


def window_picture(window, work):
    geometry = {}
    for line in run(["xdotool", "getwindowgeometry", "--shell", window]).splitlines():
        key, _, value = line.partition("=")
        geometry[key] = value
    w, h, x, y = (int(geometry[k]) for k in ("WIDTH", "HEIGHT", "X", "Y"))
    check(w > 0 and h > 0, "the window has no area: %r" % geometry)
    shot = os.path.join(work, "screen.png")
    run(["import", "-window", "root", shot])
    return small_rgb([shot, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage"]), (w, h)


def check_picture_shown(process, window, png, work, fraction=1.0):
    """The window shows the picture png (over the left `fraction` of both, where the game
    draws more on top of it at the right), within the time bound."""
    wanted = left_part(small_rgb([png]), fraction)
    check(spread(wanted) > FLAT, "%s itself is one flat colour" % png)
    deadline = time.monotonic() + BOUND_SECONDS
    while True:
        check(process.poll() is None, "the game ended while %s was awaited" % png)
        shown, size = window_picture(window, work)
        shown = left_part(shown, fraction)
        diff = difference(shown, wanted)
        if diff < TITLE_MATCH and spread(shown) > FLAT:
            print("%s on screen: window %dx%d, mean difference %.3f"
                  % (os.path.basename(png), size[0], size[1], diff))
            return
        if time.monotonic() > deadline:
            keep = os.path.join(tempfile.gettempdir(), "cradlewick-package-test-window.png")
            shutil.copy(os.path.join(work, "screen.png"), keep)
            raise Failure("the window does not show %s: mean difference %.3f (limit %.3f), "
                          "spread %.1f; the screen is kept in %s"
                          % (png, diff, TITLE_MATCH, spread(shown), keep))
        time.sleep(0.3)


def click_window_centre(window):
    geometry = {}
    for line in run(["xdotool", "getwindowgeometry", "--shell", window]).splitlines():
        key, _, value = line.partition("=")
        geometry[key] = value
    w, h, x, y = (int(geometry[k]) for k in ("WIDTH", "HEIGHT", "X", "Y"))
    run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)])
    time.sleep(0.1)
    run(["xdotool", "click", "1"])


def quit_game(process, window):
    """Escape quits the game; its status 0 must come back through the launcher."""
    run(["xdotool", "windowfocus", "--sync", window])
    run(["xdotool", "key", "--clearmodifiers", "Escape"])
    try:
        status = process.wait(timeout=BOUND_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failure("the game did not quit on Escape")
    check(status == 0, "the game quit with status %d\n%s" % (status, output_of(process)))


def play(command, env, cwd, game_binary, data_dir, work):
    """Starts the game as a player would and checks what it shows."""
    print("starting %s from %s" % (" ".join(command), cwd))
    log = open(os.path.join(work, "game.log"), "w+")
    # A session of its own, so that whatever the launcher started ends with the test.
    process = subprocess.Popen(command, cwd=cwd, env=env, stdout=log, stderr=subprocess.STDOUT,
                               start_new_session=True)
    process.log = log
    try:
        window = find_window(process)
        # The launcher replaced itself with the game (exec) after moving to the data folder.
        exe = os.path.realpath("/proc/%d/exe" % process.pid)
        check(exe == os.path.realpath(game_binary),
              "process %d runs %s, not the game %s" % (process.pid, exe, game_binary))
        cwd_seen = os.path.realpath("/proc/%d/cwd" % process.pid)
        check(cwd_seen == os.path.realpath(data_dir),
              "the game runs in %s, not in its data folder %s" % (cwd_seen, data_dir))
        images = os.path.join(data_dir, "images")
        check_picture_shown(process, window, os.path.join(images, "titlescreen.png"), work)
        # A click on the title starts the baby's stage: its nursery fills the room, left
        # of the item bar.
        click_window_centre(window)
        check_picture_shown(process, window, os.path.join(images, "background.png"), work,
                            fraction=0.75)
        quit_game(process, window)
    finally:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()
        log.close()


def check_status_passed_on(command, cwd, env):
    """Without a display the game reports why and exits non-zero; the launcher keeps both."""
    env = dict(env)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    result = subprocess.run(command, cwd=cwd, env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            timeout=BOUND_SECONDS)
    check(result.returncode != 0,
          "without a display %s exited with status 0" % " ".join(command))
    check("cradlewick: cannot open the game window" in result.stderr,
          "without a display the game's own message is missing:\n%s" % result.stderr)


def check_data(source_dir, data_dir):
    """Every picture and sound the game reads is installed unchanged."""
    for folder in ("images", "audio"):
        source = os.path.join(source_dir, folder)
        installed = os.path.join(data_dir, folder)
        check(os.path.isdir(installed), "%s is not installed" % installed)
        for path in sorted(installed_files(source)):
            if path.endswith(".raw"):
                continue
            name = os.path.relpath(path, source)
            there = os.path.join(installed, name)
            check(os.path.isfile(there), "%s is not installed" % there)
            with open(path, "rb") as a, open(there, "rb") as b:
                check(a.read() == b.read(), "%s differs from %s/%s" % (there, folder, name))
    check(os.path.isfile(os.path.join(data_dir, "images", "titlescreen.png")),
          "the title picture is not installed")


def read_desktop_entry(path):
    parser = configparser.RawConfigParser(interpolation=None, strict=True)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    check(parser.has_section("Desktop Entry"), "%s has no [Desktop Entry]" % path)
    return parser["Desktop Entry"]


def validate_desktop_entry(path):
    result = subprocess.run(["desktop-file-validate", path], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    problems = [l for l in result.stdout.splitlines() if "error:" in l or "warning:" in l]
    check(result.returncode == 0 and not problems,
          "desktop-file-validate %s:\n%s" % (path, result.stdout))


def validate_metainfo(path, desktop_id):
    result = subprocess.run(["appstreamcli", "validate", "--no-net", path],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    check(result.returncode == 0, "appstreamcli validate %s:\n%s" % (path, result.stdout))
    root = ElementTree.parse(path).getroot()
    launchables = [e.text for e in root.iter("launchable") if e.get("type") == "desktop-id"]
    check(launchables == [desktop_id],
          "the metainfo launches %r, the desktop entry is %s" % (launchables, desktop_id))
    images = [e.text for e in root.iter("image") if e.text]
    check(images, "the metainfo has no screenshot")
    binaries = [e.text for e in root.iter("binary")]
    check("cradlewick" in binaries, "the metainfo does not provide the cradlewick binary")


def check_desktop_integration(prefix, files):
    """Desktop entry, icon and metainfo under prefix; returns the entry's command."""
    entries = [f for f in files if f.startswith(prefix + "/share/applications/")
               and f.endswith(".desktop")]
    check(len(entries) == 1, "expected one desktop entry, found %r" % entries)
    entry_path = entries[0]
    validate_desktop_entry(entry_path)
    entry = read_desktop_entry(entry_path)
    check(entry.get("Type") == "Application", "the desktop entry is not an Application")
    check("Game" in entry.get("Categories", "").split(";"),
          "the desktop entry is not in the Game category")
    icon = entry.get("Icon", "")
    icons = [f for f in files if f.startswith(prefix + "/share/icons/hicolor/")
             and os.path.basename(f) == icon + ".png"]
    check(icons, "no icon %s.png in the hicolor theme" % icon)
    for path in icons:
        w, h = png_size(path)
        folder = os.path.basename(os.path.dirname(os.path.dirname(path)))
        check(folder == "%dx%d" % (w, h), "%s is %dx%d" % (path, w, h))
        check(spread(small_rgb([path, "-background", "white", "-flatten"])) > FLAT,
              "the icon %s is one flat colour" % path)
    metainfo = [f for f in files if f.startswith(prefix + "/share/metainfo/")
                and f.endswith(".xml")]
    check(len(metainfo) == 1, "expected one metainfo file, found %r" % metainfo)
    validate_metainfo(metainfo[0], os.path.basename(entry_path))
    command = [w for w in shlex.split(entry["Exec"]) if not w.startswith("%")]
    check(command, "the desktop entry has no command")
    return command


def installed_files(root):
    found = []
    for folder, _, names in os.walk(root):
        found.extend(os.path.join(folder, n) for n in names)
    return found


def check_documents(prefix, version):
    """The manual page, the copyright file and the changelog, where Debian wants them."""
    page = os.path.join(prefix, "share", "man", "man6", "cradlewick.6.gz")
    check(os.path.isfile(page), "no manual page %s" % page)
    with gzip.open(page, "rt") as f:
        text = f.read()
    check('"cradlewick %s"' % version in text, "the manual page is not of version %s" % version)
    docs = os.path.join(prefix, "share", "doc", "cradlewick")
    with open(os.path.join(docs, "copyright")) as f:
        copyright_text = f.read()
    check(copyright_text.startswith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"),
        "the copyright file is not machine-readable (DEP-5)")
    for name in ("GPL-3.0-or-later", "CC-BY-SA-4.0"):
        check("\nLicense: %s\n" % name in copyright_text,
              "the copyright file has no %s paragraph" % name)
    with gzip.open(os.path.join(docs, "changelog.gz"), "rt") as f:
        first = f.readline()
    check(first.startswith("cradlewick (%s) " % version),
          "the changelog begins %r, not with version %s" % (first, version))


# ---- the two ways in ------------------------------------------------------------------

def package_of(library):
    """The Debian package that holds a shared library."""
    candidates = [library, os.path.realpath(library)]
    for path in list(candidates):
        if path.startswith("/lib"):
            candidates.append("/usr" + path)
    for path in candidates:
        found = subprocess.run(["dpkg", "-S", path], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
        if found.returncode == 0:
            return found.stdout.split(":")[0].strip()
    raise Failure("no package holds %s" % library)


def check_depends(deb, game):
    """The package declares the packages of the libraries the game is linked with."""
    depends = run(["dpkg-deb", "-f", deb, "Depends"])
    declared = {d.strip().split(" ")[0].split(":")[0]
                for alt in depends.split(",") for d in alt.split("|")}
    print("Depends: %s" % depends.strip())
    linked = {}
    for line in run(["ldd", game]).splitlines():
        parts = line.split()
        if "=>" in parts and len(parts) > 2 and parts[2].startswith("/"):
            linked[parts[0]] = parts[2]
    for wanted in ("libglut", "libGLU", "libpng16", "libSDL2_mixer"):
        names = [n for n in linked if n.startswith(wanted) and n[len(wanted)] in ".-"]
        check(names, "the game is not linked with %s" % wanted)
        for name in names:
            package = package_of(linked[name])
            check(package in declared,
                  "the package does not depend on %s, which holds %s" % (package, name))


def is_installed(package):
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return result.returncode == 0 and "install ok installed" in result.stdout


def test_deb(build_dir, source_dir):
    if os.geteuid() != 0:
        print("SKIP: installing the package with apt needs root")
        return SKIP
    if is_installed("cradlewick"):
        print("SKIP: a cradlewick package is already installed; this test installs and "
              "removes its own, so remove that one first (apt-get remove cradlewick)")
        return SKIP
    need_tools("cpack", "dpkg-deb", "apt-get", "desktop-file-validate", "appstreamcli",
               "xdotool", "import", "convert")
    work = tempfile.mkdtemp(prefix="cradlewick-deb-")
    os.chmod(work, 0o755)  # apt reads the package as its own unprivileged user
    try:
        run(["cpack", "-G", "DEB", "--config", os.path.join(build_dir, "CPackConfig.cmake"),
             "-B", work], cwd=build_dir)
        debs = glob.glob(os.path.join(work, "cradlewick_*.deb"))
        check(len(debs) == 1, "cpack made %r" % debs)
        deb = debs[0]
        os.chmod(deb, 0o644)
        check(run(["dpkg-deb", "-f", deb, "Package"]).strip() == "cradlewick",
              "the package is not named cradlewick")
        check_depends(deb, os.path.join(build_dir, "cradlewick"))

        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        run(["apt-get", "install", "-y", deb], env=env)
        try:
            files = [f for f in run(["dpkg", "-L", "cradlewick"]).splitlines()
                     if os.path.isfile(f)]
            launcher = shutil.which("cradlewick", path=PLAYER_PATH)
            check(launcher == "/usr/games/cradlewick", "cradlewick on PATH is %r" % launcher)
            check("/usr/games/cradlewick" in files, "the package has no /usr/games/cradlewick")
            data_dir = "/usr/share/games/cradlewick"
            check_data(source_dir, data_dir)
            check_documents("/usr", project_version(build_dir))
            # As a player asks for it.
            page = run(["man", "-w", "cradlewick"]).strip()
            check(page == "/usr/share/man/man6/cradlewick.6.gz",
                  "man cradlewick finds %r" % page)
            games = [f for f in files if f.startswith("/usr/libexec/")
                     and os.path.basename(f) == "cradlewick"]
            check(len(games) == 1, "expected the game under /usr/libexec, found %r" % games)
            command = check_desktop_integration("/usr", files)

            elsewhere = os.path.join(work, "elsewhere")
            os.mkdir(elsewhere)
            env = game_environment()
            env["PATH"] = PLAYER_PATH
            check_status_passed_on(command, elsewhere, env)
            play(command, env, elsewhere, games[0], data_dir, work)
        finally:
            run(["apt-get", "remove", "-y", "cradlewick"], env=env)
        check(not is_installed("cradlewick"), "the package is still installed")
        check(not os.path.exists("/usr/games/cradlewick"), "/usr/games/cradlewick is left behind")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


def test_tree(build_dir, source_dir):
    need_tools("cmake", "desktop-file-validate", "appstreamcli", "xdotool", "import",
               "convert")
    work = tempfile.mkdtemp(prefix="cradlewick-tree-")
    try:
        stage = os.path.join(work, "stage")
        prefix = "/opt/cradlewick-test"
        run(["cmake", "--install", build_dir, "--prefix", prefix],
            env=dict(os.environ, DESTDIR=stage))
        root = stage + prefix
        files = installed_files(root)
        launcher = os.path.join(root, "games", "cradlewick")
        check(os.access(launcher, os.X_OK), "no launcher at %s" % launcher)
        game = os.path.join(root, "libexec", "cradlewick", "cradlewick")
        check(os.access(game, os.X_OK), "no game at %s" % game)
        data_dir = os.path.join(root, "share", "games", "cradlewick")
        check_data(source_dir, data_dir)
        check_documents(root, project_version(build_dir))
        command = check_desktop_integration(root, files)
        check(command == ["cradlewick"], "the desktop entry runs %r" % command)

        # Found on PATH through a symlink, started from an unrelated directory.
        links = os.path.join(work, "links")
        elsewhere = os.path.join(work, "elsewhere")
        os.mkdir(links)
        os.mkdir(elsewhere)
        os.symlink(launcher, os.path.join(links, "cradlewick"))
        env = game_environment()
        env["PATH"] = links + os.pathsep + env.get("PATH", "")
        check_status_passed_on(command, elsewhere, env)
        play(command, env, elsewhere, game, data_dir, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("deb", "tree"):
        print(__doc__)
        return 2
    mode, build_dir, source_dir = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    if not os.environ.get("DISPLAY"):
        print("FAIL: no display; run the tests under xvfb-run -a ctest")
        return 1
    try:
        status = test_deb(build_dir, source_dir) if mode == "deb" \
            else test_tree(build_dir, source_dir)
    except Failure as failure:
        print("FAIL: %s" % failure)
        return 1
    if status == 0:
        print("PASS")
    return status


if __name__ == "__main__":
    sys.exit(main())
