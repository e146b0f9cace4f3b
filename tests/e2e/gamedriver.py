# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Shared helpers for the end-to-end tests: run the real game under the X display,
drive it with xdotool as a player would, read what it prints, look at the screen.

Every test script is run as `python3 test_x.py <path-to-cradlewick>` from the
repository root, under a display provided by xvfb-run.
"""

import atexit
import os
import shutil
import subprocess
import sys
import threading
import tempfile
import time
import zlib

WINDOW_NAME = "Cradlewick"
WINDOW_W, WINDOW_H = 1024, 768
WINDOW_POS = (100, 100)
UNITS_PER_PIXEL = 0.09765625  # 100 world units across 1024 pixels

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


# Where the scripts aim in the world: beside the baby, its body and head centres, and the
# grown child's head once it has stopped walking.
BABY_BESIDE, BABY_BODY = (-35, 25.5), (-10, 25.5)
BABY_HEAD = (-10, 40.5)
MONSTER_HEAD = (-10, 34)


def world_to_window(x, y):
    """World units to window pixels (origin at the window's top-left corner)."""
    return 512 + x / UNITS_PER_PIXEL, 768 - y / UNITS_PER_PIXEL


def item_centre(index):
    """Window pixel of the centre of item `index` on the bar."""
    return world_to_window(40, 63 - 18.75 * index)


def image_exists(name):
    return os.path.exists(os.path.join(REPO, "images", name))


def run_tool(*args, timeout=10):
    out = subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         timeout=timeout)
    if out.returncode != 0:
        raise TestFailure("%s failed (%d): %s" % (" ".join(args), out.returncode,
                                                   out.stderr.decode(errors="replace").strip()))
    return out.stdout.decode(errors="replace")


class Image:
    """A screenshot of the whole screen as 8-bit RGB."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def samples(self, box, step=4):
        x0, y0, x1, y1 = [int(round(v)) for v in box]
        x0, y0 = max(x0, 0), max(y0, 0)
        x1, y1 = min(x1, self.width), min(y1, self.height)
        for y in range(y0, y1, step):
            for x in range(x0, x1, step):
                yield self.pixel(x, y)

    def save_png(self, path):
        rows = b"".join(b"\0" + self.data[3 * self.width * y:3 * self.width * (y + 1)]
                        for y in range(self.height))

        def chunk(kind, body):
            return (len(body).to_bytes(4, "big") + kind + body
                    + (zlib.crc32(kind + body) & 0xFFFFFFFF).to_bytes(4, "big"))

        header = (self.width.to_bytes(4, "big") + self.height.to_bytes(4, "big")
                  + bytes([8, 2, 0, 0, 0]))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                    + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def screenshot():
    """The root window, as `import` sees it."""
    raw = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
    if raw.returncode != 0:
        raise TestFailure("import failed: " + raw.stderr.decode(errors="replace"))
    data = raw.stdout
    # P6 header: magic, width, height, maxval, each followed by whitespace.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    check(fields[0] == b"P6" and fields[3] == b"255", "unexpected screenshot format")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + 3 * width * height]
    check(len(pixels) == 3 * width * height, "short screenshot")
    return Image(width, height, pixels)


def mean_difference(a, b, box, step=4):
    """Mean absolute difference per channel (0..255) between two screenshots in a box."""
    total = count = 0
    for pa, pb in zip(a.samples(box, step), b.samples(box, step)):
        total += abs(pa[0] - pb[0]) + abs(pa[1] - pb[1]) + abs(pa[2] - pb[2])
        count += 3
    return total / max(count, 1)


def distinct_colours(img, box, step=4):
    return len(set(img.samples(box, step)))


def is_sanitized(exe):
    """The binary was built with AddressSanitizer (runs slower; leaks are checked)."""
    with open(exe, "rb") as f:
        return b"__asan_init" in f.read()


KEEP_DRIVER_MAPPED = r"""
#include <dlfcn.h>
// Keeps the GL driver mapped until exit, so the leak checker can name what it keeps.
__attribute__((constructor)) static void keepDriverMapped(void) {
    dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_NODELETE);
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
}
"""

_preload = []


def build_shim(name, source_text):
    """Compiles C source into a shared object to preload, in a folder of its own that goes
    at exit; returns the library and that folder."""
    directory = tempfile.mkdtemp(prefix="cradlewick-%s-" % name)
    atexit.register(shutil.rmtree, directory, True)
    source = os.path.join(directory, name + ".c")
    with open(source, "w") as f:
        f.write(source_text)
    library = os.path.join(directory, name + ".so")
    subprocess.run(["cc", "-shared", "-fPIC", "-o", library, source, "-ldl"], check=True,
                   timeout=60)
    return library, directory


def driver_preload():
    """A small shared object, built once per run, that keeps the GL driver mapped (as
    tests/support/GlContext.cpp does for the unit tests): otherwise the driver is gone
    when the leak checker reports, shows as an unknown module, and tests/lsan.supp
    cannot name it."""
    if not _preload:
        library, _ = build_shim("keep_driver_mapped", KEEP_DRIVER_MAPPED)
        _preload.extend([library, os.path.join(REPO, "tests", "lsan.supp")])
    return _preload[0]


def game_env(exe, env=None):
    """The environment for a run of exe: for a sanitizer build, leak checking with the
    project's suppressions and the driver kept mapped; then the caller's own settings."""
    merged = {}
    if is_sanitized(exe):
        asan = os.environ.get("ASAN_OPTIONS", "detect_leaks=1")
        merged = {
            # intercept_tls_get_addr=0: see tools/check.sh (the leak checker's crash at exit).
            "ASAN_OPTIONS": asan + ":verify_asan_link_order=0:intercept_tls_get_addr=0",
            "LD_PRELOAD": driver_preload(),
            "LSAN_OPTIONS": "suppressions=%s" % _preload[1],
        }
    merged.update(env or {})
    return merged


class Game:
    """One run of the game. Use as a context manager: the game is always killed at the end."""

    slow = 1.0  # how many times longer than usual its frames may take (see fades)
    # Screen pixels per picture pixel: 1 in the 1024x768 window, more in fullscreen, where
    # `origin` is then the picture's top-left corner on the screen.
    scale = 1.0

    def __init__(self, exe, cwd=None, env=None, args=()):
        self.exe = os.path.abspath(exe)
        self.args = list(args)
        self.cwd = cwd or os.getcwd()
        self.env = dict(os.environ)
        self.env.setdefault("SDL_AUDIODRIVER", "dummy")
        self.env.update(game_env(self.exe))
        if env:
            self.env.update(env)
        self.proc = None
        self.window = None
        self.origin = (0, 0)
        self.lines = []  # (arrival time, text) of every stdout line
        self._lock = threading.Lock()
        self.stderr_path = None

    # --- process -----------------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.kill()
        return False

    def start(self, window_timeout=30):
        self.stderr_path = os.path.join(
            os.environ.get("TMPDIR", "/tmp"), "cradlewick-e2e-%d.err" % os.getpid())
        self._stderr = open(self.stderr_path, "wb")
        self.proc = subprocess.Popen([self.exe] + self.args, cwd=self.cwd, env=self.env,
                                     stdout=subprocess.PIPE, stderr=self._stderr,
                                     stdin=subprocess.DEVNULL)
        self._reader = threading.Thread(target=self._read_stdout, daemon=True)
        self._reader.start()
        self.window = self._find_window(window_timeout)
        self.origin = self._settled_origin()
        self._wait_first_frame(window_timeout)

    def _settled_origin(self, timeout=15):
        """The window is shown at once but only moved to its place (100, 100) when the
        game's event loop runs, after the pictures and sounds are loaded: wait for that.
        If it never gets there, the last position is kept and the caller may complain."""
        deadline = time.monotonic() + timeout
        while True:
            now = self.geometry()[:2]
            if now == WINDOW_POS or time.monotonic() > deadline:
                return now
            time.sleep(0.1)

    def _wait_first_frame(self, timeout):
        """The window is mapped, black, before the pictures and sounds are loaded; the
        first frame covers it (the title, or white squares where pictures are missing).
        Wait for that so no test compares screens taken while the game still loads. A game
        that never draws is left to the caller's checks."""
        deadline = time.monotonic() + timeout
        x, y = self.origin
        box = (x, y, x + WINDOW_W, y + WINDOW_H)
        while time.monotonic() < deadline and self.running():
            samples = list(screenshot().samples(box, 16))
            if sum(1 for p in samples if max(p) >= 16) > len(samples) // 10:
                return
            time.sleep(0.1)

    def _read_stdout(self):
        for raw in self.proc.stdout:
            with self._lock:
                self.lines.append((time.monotonic(), raw.decode(errors="replace").rstrip("\n")))

    def _find_window(self, timeout):
        deadline = time.monotonic() + timeout
        while True:
            # --sync waits for the window; a search can still come back empty or fail
            # when other windows come and go meanwhile, so ask again.
            try:
                out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                      str(self.proc.pid), "--name", "^%s$" % WINDOW_NAME],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     timeout=max(1, deadline - time.monotonic()))
                ids = out.stdout.decode().split()
                if ids:
                    return ids[0]
            except subprocess.TimeoutExpired:
                pass
            if self.proc.poll() is not None or time.monotonic() > deadline:
                raise TestFailure("no window named %r within %d s (game status %s); stderr: %s"
                                  % (WINDOW_NAME, timeout, self.proc.poll(), self.stderr_text()))
            time.sleep(0.1)

    def stderr_text(self):
        try:
            with open(self.stderr_path, "rb") as f:
                return f.read().decode(errors="replace")[-2000:]
        except OSError:
            return ""

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def wait_exit(self, timeout):
        """The exit status, or a failure if the game is still running after `timeout` s."""
        try:
            code = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            shown = subprocess.run(["xdotool", "search", "--pid", str(self.proc.pid),
                                    "--name", "^%s$" % WINDOW_NAME],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
            raise TestFailure("the game did not end within %g s (its window is %s)"
                              % (timeout, "still shown" if shown.strip() else "gone"))
        self._reader.join(timeout=5)
        return code

    def kill(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(timeout=10)
        if self.proc is not None:
            self._reader.join(timeout=5)
        if getattr(self, "_stderr", None):
            self._stderr.close()
            self._stderr = None
            try:
                os.unlink(self.stderr_path)
            except OSError:
                pass

    # --- window ------------------------------------------------------------------

    def geometry(self):
        """(x, y, width, height) of the window on the screen."""
        info = run_tool("xwininfo", "-id", self.window)
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    # --- input -------------------------------------------------------------------

    def screen_point(self, wx, wy):
        return (int(round(self.origin[0] + wx * self.scale)),
                int(round(self.origin[1] + wy * self.scale)))

    def move_screen(self, sx, sy):
        """Move the pointer to screen pixel (sx, sy)."""
        run_tool("xdotool", "mousemove", str(int(sx)), str(int(sy)))
        time.sleep(0.05)

    def move(self, wx, wy):
        """Move the pointer to window pixel (wx, wy)."""
        self.move_screen(*self.screen_point(wx, wy))

    def move_world(self, x, y):
        self.move(*world_to_window(x, y))

    def press(self, button=1):
        run_tool("xdotool", "mousedown", str(button))

    def release(self, button=1):
        run_tool("xdotool", "mouseup", str(button))

    def click(self, wx, wy, button=1):
        self.move(wx, wy)
        self.press(button)
        time.sleep(0.1)
        self.release(button)

    def drag_world(self, points, step=2.0):
        """Press at the first world point, move through the others in small steps
        (every step is one motion event) and release at the last."""
        self.move_world(*points[0])
        self.press()
        args = []
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            n = max(1, int(((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5 / step))
            for k in range(1, n + 1):
                sx, sy = self.screen_point(*world_to_window(x0 + (x1 - x0) * k / n,
                                                            y0 + (y1 - y0) * k / n))
                args += ["mousemove", str(sx), str(sy), "sleep", "0.01"]
        if args:
            run_tool("xdotool", *args, timeout=60)
        self.release()

    def select_item(self, index):
        self.click(*item_centre(index))

    def key(self, name):
        """Type a key into the game window (the pointer is put inside it first)."""
        self.move(WINDOW_W / 2, WINDOW_H / 2)
        run_tool("xdotool", "windowfocus", "--sync", self.window)
        run_tool("xdotool", "key", name)

    # --- output ------------------------------------------------------------------

    def output(self):
        with self._lock:
            return list(self.lines)

    def wait_for(self, condition, timeout, what):
        """Poll `condition()` until it is true; fail with `what` after `timeout` s."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if not self.running() and not condition():
                raise TestFailure("the game ended (status %s) while waiting for %s"
                                  % (self.proc.poll(), what))
            if time.monotonic() > deadline:
                raise TestFailure("timed out after %g s waiting for %s" % (timeout, what))
            time.sleep(0.05)


def window_to_world(wx, wy):
    return (wx - 512) * UNITS_PER_PIXEL, (768 - wy) * UNITS_PER_PIXEL


class KeyGame(Game):
    """The game played by keys alone, by the same calls as the mouse (move, press, click,
    drag, pick an item), so the mouse's playthroughs play it too. The driver counts where the
    keys have put the game's pointer: a tap is one world unit at once (a quarter with Shift),
    and no key is held long enough to glide. Until play begins the keys move nothing; before
    any pointer the keys start from the picture's middle. With `mouse` False every pointer
    event is refused, so the game sees none at all. Every move outside a drag sets out from
    the picture's corner."""

    STEP, FINE = 1.0, 0.25
    KEYS = {(1, 0): "Right", (-1, 0): "Left", (0, 1): "Up", (0, -1): "Down"}

    def __init__(self, exe, mouse=False, **kwargs):
        Game.__init__(self, exe, **kwargs)
        self.mouse = mouse
        self.at = (0.0, 37.5)
        self.playing = False

    def move_screen(self, sx, sy):
        check(self.mouse, "a pointer event in a game played by keys alone")
        Game.move_screen(self, sx, sy)
        self.at = window_to_world(sx - self.origin[0], sy - self.origin[1])

    def send_keys(self, names):
        """Tap each key in turn, as quickly as xdotool types (its names, "shift+Left" for two
        at once, Shift first): the same key many times over is as many steps."""
        run_tool("xdotool", "windowfocus", "--sync", self.window)
        for start in range(0, len(names), 100):
            run_tool("xdotool", "key", "--delay", "1", *names[start:start + 100], timeout=60)

    def key(self, name):
        self.send_keys([name])

    def _tap(self, dx, dy, fine):
        return ("shift+" if fine else "") + self.KEYS[(dx, dy)]

    def taps_to(self, x, y):
        """The taps that take the pointer to (x, y), as near as fine steps go: whole steps
        first, interleaved so a long way is a straight line, then the fine ones."""
        x0, y0 = self.at
        nx, ny = int(round((x - x0) / self.STEP)), int(round((y - y0) / self.STEP))
        fx = int(round((x - x0 - nx * self.STEP) / self.FINE))
        fy = int(round((y - y0 - ny * self.STEP) / self.FINE))
        names, n = [], max(abs(nx), abs(ny))
        for k in range(1, n + 1):
            if abs(nx) * k // n > abs(nx) * (k - 1) // n:
                names.append(self._tap((nx > 0) - (nx < 0), 0, False))
            if abs(ny) * k // n > abs(ny) * (k - 1) // n:
                names.append(self._tap(0, (ny > 0) - (ny < 0), False))
        names += [self._tap((fx > 0) - (fx < 0), 0, True) for _ in range(abs(fx))]
        names += [self._tap(0, (fy > 0) - (fy < 0), True) for _ in range(abs(fy))]
        px = min(50.0, max(-50.0, x0 + nx * self.STEP + fx * self.FINE))
        py = min(75.0, max(0.0, y0 + ny * self.STEP + fy * self.FINE))
        check(abs(px - x) < 0.2 and abs(py - y) < 0.2, "(%g, %g) is off the picture" % (x, y))
        self.at = (px, py)
        return names

    def home_taps(self, margin=2):
        """Taps that run the pointer into the picture's lower left corner, where it stops,
        wherever it was."""
        x, y = self.at
        names = [self._tap(-1, 0, False) for _ in range(int(x + 50) + margin)]
        names += [self._tap(0, -1, False) for _ in range(int(y) + margin)]
        self.at = (-50.0, 0.0)
        return names

    def move_world(self, x, y):
        if self.playing:
            self.send_keys(self.home_taps() + self.taps_to(x, y))

    def move(self, wx, wy):
        self.move_world(*window_to_world(wx, wy))

    def press(self, button=1):
        check(button == 1, "the keys hold the left button only")
        run_tool("xdotool", "windowfocus", "--sync", self.window)
        run_tool("xdotool", "keydown", "space")

    def release(self, button=1):
        run_tool("xdotool", "keyup", "space")

    def click(self, wx, wy, button=1):
        """Space at the place; on the title it only begins play, where Enter is used."""
        if not self.playing:
            self.key("Return")
            self.playing = True
            return
        self.move(wx, wy)
        self.key("space")

    def drag_world(self, points, step=2.0):
        self.move_world(*points[0])
        self.press()
        names = []
        for point in points[1:]:
            names += self.taps_to(*point)
        self.send_keys(names)
        self.release()

    def select_item(self, index):
        """The number key of the item's slot, as a click on it."""
        self.key(str(index + 1))


def split_fades(lines, pause=1.0):
    """Split the printed opacity lines into fades. A fade rises from near 0 towards 1 and
    then falls; a new one begins where a falling sequence rises again, or where a line
    follows a nearly clear fade after more than `pause` seconds (the next fade may start
    lower still). A game run under a memory checker draws a frame every few seconds: give
    it a longer pause, or one fade's tail counts as the next fade.
    Returns a list of lists of (time, opacity). Fails on any line that is not an opacity."""
    fades, current, falling = [], [], False
    for t, text in lines:
        try:
            value = float(text)
        except ValueError:
            raise TestFailure("unexpected line on standard output: %r" % text)
        check(0.0 <= value <= 1.0, "printed opacity out of range: %r" % text)
        if current:
            last_t, last = current[-1]
            if falling and (value > last or (last < 0.1 and t - last_t > pause)):
                fades.append(current)
                current, falling = [], False
            elif value < last:
                falling = True
        current.append((t, value))
    if current:
        fades.append(current)
    return fades


def fades(game):
    """The fades printed so far; a slow game's frames are far apart, so its pauses are too."""
    return split_fades(game.output(), pause=game.slow)


def fade_started(game, n):
    return lambda: len(fades(game)) >= n


def fade_passed_midpoint(game, n):
    """Fade n has begun to clear: the next stage is set up."""
    def passed():
        found = fades(game)
        if len(found) < n:
            return False
        values = [v for _, v in found[n - 1]]
        return values.index(max(values)) < len(values) - 1
    return passed


def fade_over(game, n):
    """Fade n has cleared and nothing has been printed for a moment."""
    def over():
        found = fades(game)
        if len(found) < n or not fade_passed_midpoint(game, n)():
            return False
        return found[n - 1][-1][1] < 0.15 and time.monotonic() - found[n - 1][-1][0] > 0.5
    return over


def sweep_room(game, x_range=(-45, 27), y_rows=range(4, 64, 7)):
    """Press in the top-left corner of the room, far from any child, and sweep the
    pointer across the room row by row, then release."""
    points = [(-47, 72)]
    for i, y in enumerate(y_rows):
        xs = x_range if i % 2 == 0 else x_range[::-1]
        points += [(xs[0], y), (xs[1], y)]
    game.drag_world(points, step=2.5)


def slap_and_comfort_baby(game, slow=1.0):
    """The baby slapped with the striking hand swept in from beside it, then, once it cries,
    comforted with one rub across its head; the stage's end follows."""
    game.select_item(1)
    game.drag_world([BABY_BESIDE, BABY_BODY])
    time.sleep(0.8 * slow)
    game.select_item(0)
    game.drag_world([(BABY_HEAD[0] - 4, BABY_HEAD[1]), (BABY_HEAD[0] + 2, BABY_HEAD[1])], step=3)


def play_to_finale(game, slow=1.0):
    """From the title to the finale as a player: the baby slapped and comforted, the tween
    slapped, the teen left alone; then, once the grown child has walked to its place, the
    gun picked and the pointer put on its head. `slow` stretches the waits."""
    game.click(*world_to_window(-35, 55))
    time.sleep(0.8 * slow)
    slap_and_comfort_baby(game, slow)
    game.wait_for(fade_started(game, 1), 30 * slow, "the baby stage to end after the rub")
    game.wait_for(fade_over(game, 1), 15 * slow, "the first fade to clear")
    game.select_item(1)
    sweep_room(game)
    game.wait_for(fade_started(game, 2), 30 * slow, "the tween stage to end")
    game.wait_for(fade_over(game, 2), 15 * slow, "the second fade to clear")
    game.wait_for(fade_started(game, 3), 30 * slow, "the teen stage to end by itself")
    game.wait_for(fade_passed_midpoint(game, 3), 15 * slow, "the finale to be set up")
    set_up = time.monotonic()
    game.wait_for(fade_over(game, 3), 15 * slow, "the third fade to clear")
    time.sleep(max(0.0, set_up + 7 * slow - time.monotonic()))  # 10 units at 2 units/s
    game.select_item(0)
    game.move_world(*MONSTER_HEAD)


def fade_shape(fade):
    """(rise seconds, fall seconds, peak opacity) of one fade, from arrival times."""
    values = [v for _, v in fade]
    peak_index = values.index(max(values))
    return (fade[peak_index][0] - fade[0][0], fade[-1][0] - fade[peak_index][0],
            values[peak_index])


class OwnDisplay:
    """An X server of the script's own for a `with` block, made the display of everything
    started in it: what a window manager leaves on the root window (its mark, read by
    freeglut at start-up) then cannot reach the other tests' display."""

    def __init__(self, *server_args):
        self.server_args = list(server_args)

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp"]
                                       + self.server_args, pass_fds=(write_end,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        try:
            while not number.endswith(b"\n"):
                chunk = os.read(read_end, 16)
                if not chunk:
                    self.server.wait(timeout=10)
                    raise TestFailure("Xvfb %s did not start" % " ".join(self.server_args))
                number += chunk
        finally:
            os.close(read_end)
        self.name = ":" + number.decode().strip()
        self.before = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = self.name
        return self

    def __exit__(self, *exc):
        if self.before is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = self.before
        self.server.terminate()
        self.server.wait(timeout=10)
        return False


def run_main(scenarios):
    """Run each (name, function(exe)) scenario, print one line per scenario and a
    summary, and exit non-zero if any failed."""
    if len(sys.argv) != 2:
        print("usage: %s <path-to-cradlewick>" % sys.argv[0], file=sys.stderr)
        sys.exit(2)
    exe = sys.argv[1]
    passed = failed = 0
    for name, scenario in scenarios:
        started = time.monotonic()
        try:
            scenario(exe)
        except (TestFailure, subprocess.TimeoutExpired) as e:
            failed += 1
            print("FAIL %s: %s" % (name, e), flush=True)
        else:
            passed += 1
            print("ok   %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
    print("%d passed, %d failed" % (passed, failed))
    sys.exit(1 if failed else 0)
