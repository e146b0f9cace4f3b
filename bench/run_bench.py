#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs the game beside its floor (bench/floor.cpp) and prints each figure for both and
their ratio: start-up (the title on screen, everything loaded), frame cost in the baby stage
and in the finale's scope view, allocations per steady frame, peak resident memory, and the
share of a core the game takes while its window is hidden.

Both programs are run the same way, from the repository root, with the probe
(bench/probe.cpp) preloaded: it notes when each buffer swap returns, counts allocations and
the pictures and effects loaded, so the game itself is not changed for the measurement.
Start-up is the time from just before the program is executed to the return of its first
glutSwapBuffers, after which the probe waits for the X server to have the frame (glFinish,
XSync). The game's first frame is its title, shown while the rest loads; "everything
loaded" is the first frame after its last picture and effect. The benchmark clicks the
title to start play, as a player would, and reaches the scope view by playing to the finale
with the end-to-end driver (tests/e2e/gamedriver.py).

With --before DIR, the game built in DIR (an older version, say) is run in turns with this
one for start-up and the baby stage, and the two are printed side by side.

Usage: python3 bench/run_bench.py [--build-dir build] [--before DIR] [--rounds N] [--seconds S]
       [--smoke]
Uses $DISPLAY, or starts its own Xvfb when there is none.
"""

import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import gamedriver  # noqa: E402  (plays the game as a player does)

# Where the pointer rests in the baby stage, in window pixels: on the baby's face.
POINTER = (410, 353)
# And in the finale's scope view: on the grown child's head (world -10, 34), where the
# gamedriver leaves it and the floor draws its scope.
SCOPE_POINTER = (410, 420)
TITLES = {"game": "Cradlewick", "before": "Cradlewick", "floor": "Cradlewick floor"}
# What the game loads: 55 pictures and 20 effects. The probe notes the first frame after
# the last of them (CWPROBE_LOADS).
GAME_LOADS = 75


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    os.environ["DISPLAY"] = ":" + number.decode().strip()
    return server


def xdotool(*args):
    return subprocess.run(["xdotool", *args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          timeout=30, check=True).stdout.decode()


def probe_env(probe, out, name, attribute):
    for path in (out, out + ".first", out + ".loaded"):
        if os.path.exists(path):
            os.remove(path)
    env = dict(os.environ, LD_PRELOAD=probe, CWPROBE_OUT=out, SDL_AUDIODRIVER="dummy",
               CWPROBE_ATTRIBUTE="1" if attribute else "0")
    if name != "floor":
        env["CWPROBE_LOADS"] = str(GAME_LOADS)
    return env


def wait_moment(path, proc, stderr_path, timeout=60):
    """The nanosecond moment the probe wrote to path, once it is there."""
    deadline = time.monotonic() + timeout
    while not os.path.exists(path):
        if proc.poll() is not None or time.monotonic() > deadline:
            with open(stderr_path, errors="replace") as f:
                raise RuntimeError("%s: no %s (status %s): %s"
                                   % (proc.args, os.path.basename(path), proc.poll(),
                                      f.read()[-2000:]))
        time.sleep(0.0005)
    with open(path) as f:
        return int(f.read().split()[0])


def stop(proc):
    """SIGTERM: the probe writes its figures at the next frame and exits."""
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def read_probe(out):
    result = {"frames": [], "libraries": [], "own_sites": []}
    with open(out) as f:
        for line in f:
            fields = line.split()
            if fields[0] == "peak_rss_kb":
                result["peak_rss_kb"] = int(fields[1])
            elif fields[0] == "frame":
                result["frames"].append(tuple(int(x) for x in fields[1:5]))
            elif fields[0] == "library":
                result["libraries"].append((int(fields[1]), fields[2]))
            elif fields[0] == "own_site":
                result["own_sites"].append((int(fields[1]), fields[2]))
    return result


def steady_figures(result, begin, exe):
    """Every frame that both began and ended after `begin` (monotonic ns)."""
    steady = [(b[0] - a[0], b[1] - a[1], b[2], b[3])
              for a, b in zip(result["frames"], result["frames"][1:]) if a[0] >= begin]
    if len(steady) < 3:
        raise RuntimeError("%s drew only %d steady frames" % (exe, len(steady)))
    result["frame_ms"] = [wall / 1e6 for wall, _, _, _ in steady]
    result["frame_cpu_ms"] = [cpu / 1e6 for _, cpu, _, _ in steady]
    result["own_allocs"] = [own for _, _, own, _ in steady]
    result["lib_allocs"] = [other for _, _, _, other in steady]
    return result


def run_startup(exe, name, probe, workdir, tag):
    """Start-up only: exec to the first frame, and for the game to everything loaded."""
    out = os.path.join(workdir, tag)
    env = probe_env(probe, out, name, False)
    with open(out + ".stderr", "wb") as err:
        t0 = time.monotonic_ns()
        proc = subprocess.Popen([exe], cwd=REPO, env=env, stdout=subprocess.DEVNULL, stderr=err)
        try:
            first = wait_moment(out + ".first", proc, out + ".stderr")
            # The floor's first frame comes after all it loads.
            loaded = wait_moment(out + ".loaded", proc, out + ".stderr") if name != "floor" else first
        finally:
            stop(proc)
    return (first - t0) / 1e6, (loaded - t0) / 1e6


def run_plain(exe, name, probe, attribute, warmup, seconds, workdir, tag):
    """The baby stage: the title clicked at once (play starts when everything is loaded)."""
    out = os.path.join(workdir, tag)
    env = probe_env(probe, out, name, attribute)
    with open(out + ".stderr", "wb") as err:
        proc = subprocess.Popen([exe], cwd=REPO, env=env, stdout=subprocess.DEVNULL, stderr=err)
        try:
            wait_moment(out + ".first", proc, out + ".stderr")
            # freeglut sets no _NET_WM_PID, so the window is found by its title.
            window = xdotool("search", "--sync", "--onlyvisible", "--name",
                             "^%s$" % TITLES[name]).split()[0]
            xdotool("mousemove", "--window", window, str(POINTER[0]), str(POINTER[1]),
                    "click", "1")
            if name != "floor":
                wait_moment(out + ".loaded", proc, out + ".stderr")
            play_ns = time.monotonic_ns()
            time.sleep(warmup + seconds)
        finally:
            stop(proc)
    return steady_figures(read_probe(out), play_ns + int(warmup * 1e9), exe)


def run_scope(exe, name, probe, attribute, warmup, seconds, workdir, tag):
    """The finale's scope view. The game is played there as a player would (the e2e driver:
    three stages, then the gun over the grown child's head); the floor draws it at once."""
    out = os.path.join(workdir, tag)
    env = probe_env(probe, out, name, attribute)
    if name == "game":
        env["SDL_AUDIODRIVER"] = "dummy"
        game = gamedriver.Game(exe, cwd=REPO, env=env)
        try:
            game.start()
            gamedriver.play_to_finale(game)
            play_ns = time.monotonic_ns()
            time.sleep(warmup + seconds)
            stop(game.proc)
        finally:
            game.kill()
        return steady_figures(read_probe(out), play_ns + int(warmup * 1e9), exe)
    with open(out + ".stderr", "wb") as err:
        proc = subprocess.Popen([exe, "--scope"], cwd=REPO, env=env, stdout=subprocess.DEVNULL,
                                stderr=err)
        try:
            wait_moment(out + ".first", proc, out + ".stderr")
            window = xdotool("search", "--sync", "--onlyvisible", "--name",
                             "^%s$" % TITLES[name]).split()[0]
            xdotool("mousemove", "--window", window, str(SCOPE_POINTER[0]), str(SCOPE_POINTER[1]))
            play_ns = time.monotonic_ns()
            time.sleep(warmup + seconds)
        finally:
            stop(proc)
    return steady_figures(read_probe(out), play_ns + int(warmup * 1e9), exe)


def cpu_seconds(pid):
    """User and system time of the whole process (every thread) so far."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def run_hidden(exe, probe, seconds, workdir, tag):
    """Playing, then hidden (the window unmapped, as a window manager does when it iconifies
    it), then shown again: the share of a core the game takes while shown and while hidden,
    and whether its frames come back."""
    out = os.path.join(workdir, tag)
    env = probe_env(probe, out, "game", False)
    with open(out + ".stderr", "wb") as err:
        proc = subprocess.Popen([exe], cwd=REPO, env=env, stdout=subprocess.DEVNULL, stderr=err)
        try:
            wait_moment(out + ".first", proc, out + ".stderr")
            window = xdotool("search", "--sync", "--onlyvisible", "--name", "^Cradlewick$").split()[0]
            xdotool("mousemove", "--window", window, str(POINTER[0]), str(POINTER[1]), "click", "1")
            wait_moment(out + ".loaded", proc, out + ".stderr")
            time.sleep(0.5)
            shares = []
            for hide in (False, True):
                if hide:
                    xdotool("windowunmap", "--sync", window)
                    time.sleep(0.5)
                before, t = cpu_seconds(proc.pid), time.monotonic()
                time.sleep(seconds)
                shares.append(100 * (cpu_seconds(proc.pid) - before) / (time.monotonic() - t))
            xdotool("windowmap", "--sync", window)
            shown_ns = time.monotonic_ns()
            time.sleep(1)
        finally:
            stop(proc)
    resumed = sum(1 for frame in read_probe(out)["frames"] if frame[0] > shown_ns)
    return shares[0], shares[1], resumed


def where(exe, offset):
    """The function and line at an offset in the program, when addr2line is there."""
    try:
        out = subprocess.run(["addr2line", "-f", "-C", "-i", "-e", exe, offset],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30)
        return offset + " " + " / ".join(out.stdout.decode().split())
    except OSError:
        return offset


def ratio(a, b):
    return a / b if b else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(REPO, "build"))
    parser.add_argument("--rounds", type=int, default=5, help="timed runs of each program and view")
    parser.add_argument("--seconds", type=float, default=6, help="steady play measured per run")
    parser.add_argument("--warmup", type=float, default=1, help="play before measuring, per run")
    parser.add_argument("--startups", type=int, default=15,
                        help="start-up-only runs of each program")
    parser.add_argument("--smoke", action="store_true", help="one short round (a test, not a measurement)")
    parser.add_argument("--before", help="a build directory whose game is run in turns with this one")
    args = parser.parse_args()
    if args.smoke:
        args.rounds, args.seconds, args.warmup, args.startups = 1, 2, 0.5, 1
    build = os.path.abspath(args.build_dir)
    programs = {"game": os.path.join(build, "cradlewick"),
                "floor": os.path.join(build, "bench", "cradlewick_floor")}
    probe = os.path.join(build, "bench", "libcwprobe.so")
    # Start-up and the baby stage take turns between every program compared.
    compared = dict(programs)
    if args.before:
        compared["before"] = os.path.join(os.path.abspath(args.before), "cradlewick")
    for path in list(compared.values()) + [probe]:
        if not os.path.exists(path):
            raise SystemExit("missing %s: build first" % path)

    # On a shared machine, run ahead of the other work when allowed (the programs, and an
    # Xvfb started here, inherit it), so that the figures are less about the neighbours.
    try:
        os.setpriority(os.PRIO_PROCESS, 0, -10)
        priority = "raised (nice -10)"
    except OSError:
        priority = "normal"
    server = start_xvfb() if not os.environ.get("DISPLAY") else None
    load_before = os.getloadavg()
    runs = {(p, v): [] for p in compared for v in ("plain", "scope")}
    attributed = {}
    startups = {p: [] for p in compared}
    loaded = {p: [] for p in compared if p != "floor"}
    view_runs = {"plain": run_plain, "scope": run_scope}
    try:
        with tempfile.TemporaryDirectory(prefix="cradlewick-bench-") as workdir:
            for r in range(args.rounds):
                for view in ("plain", "scope"):
                    names = compared if view == "plain" else programs
                    order = list(names) if r % 2 == 0 else list(reversed(list(names)))
                    for name in order:
                        runs[(name, view)].append(view_runs[view](
                            compared[name], name, probe, False, args.warmup, args.seconds,
                            workdir, "%s-%s-%d" % (name, view, r)))
            for r in range(args.startups):
                order = list(compared) if r % 2 == 0 else list(reversed(list(compared)))
                for name in order:
                    first, done = run_startup(compared[name], name, probe, workdir,
                                              "%s-startup-%d" % (name, r))
                    startups[name].append(first)
                    if name != "floor":
                        loaded[name].append(done)
            hidden = run_hidden(programs["game"], probe, 2 if args.smoke else 5, workdir, "hidden")
            # Allocation attribution unwinds the stack at every allocation: separate runs.
            for view in ("plain", "scope"):
                for name in programs:
                    attributed[(name, view)] = view_runs[view](
                        programs[name], name, probe, True, args.warmup, min(args.seconds, 3),
                        workdir, "%s-%s-attributed" % (name, view))
    finally:
        if server:
            server.terminate()
            server.wait()
    load_after = os.getloadavg()

    def pooled(name, view, key):
        return [x for run in runs[(name, view)] for x in run[key]]

    rows = []

    def row(label, game, floor, unit, goal):
        rows.append((label, "%.2f %s" % (game, unit), "%.2f %s" % (floor, unit),
                     "%.3f" % ratio(game, floor), goal))

    floor_startup = statistics.median(startups["floor"])
    row("title on screen, exec to first frame (median of %d)" % len(startups["game"]),
        statistics.median(startups["game"]), floor_startup, "ms", "<= 0.4")
    row("everything loaded, exec to next frame (median of %d)" % len(loaded["game"]),
        statistics.median(loaded["game"]), floor_startup, "ms", "<= 0.75")
    for view, label in (("plain", "baby stage"), ("scope", "scope view")):
        row("frame, %s (median of %d / %d)" % (
                label, len(pooled("game", view, "frame_ms")), len(pooled("floor", view, "frame_ms"))),
            statistics.median(pooled("game", view, "frame_ms")),
            statistics.median(pooled("floor", view, "frame_ms")), "ms", "<= 1.1")
        row("  CPU time per frame, %s (median)" % label,
            statistics.median(pooled("game", view, "frame_cpu_ms")),
            statistics.median(pooled("floor", view, "frame_cpu_ms")), "ms", "")
    def peak(name, view):
        return statistics.median([run["peak_rss_kb"] / 1024 for run in runs[(name, view)]])

    # The baby stage's runs: the same scene in both. The game's scope runs have played
    # three stages first, which the floor does not.
    row("peak resident memory, baby stage (median)", peak("game", "plain"), peak("floor", "plain"),
        "MiB", "<= 1.1")

    print("Cradlewick benchmark: game against floor, %d round(s), %.1f s of steady play each"
          % (args.rounds, args.seconds))
    print("machine: %d CPUs, load average %.2f before, %.2f after; priority %s"
          % (os.cpu_count(), load_before[0], load_after[0], priority))
    widths = [max(len(r[i]) for r in rows + [("figure", "game", "floor", "ratio", "goal")])
              for i in range(5)]
    for r in [("figure", "game", "floor", "ratio", "goal")] + rows:
        print("  ".join(c.ljust(w) if i == 0 else c.rjust(w)
                        for i, (c, w) in enumerate(zip(r, widths))).rstrip())
    print("peak resident memory after playing to the finale (median): %.2f MiB"
          % peak("game", "scope"))
    shown_share, hidden_share, resumed = hidden
    print("CPU while playing: %.1f %% of a core; while hidden: %.2f %% of a core (goal < 1 %%); "
          "%d frames in the second after it showed again" % (shown_share, hidden_share, resumed))

    print("start-up samples, game title (ms): %s" % " ".join("%.0f" % x for x in sorted(startups["game"])))
    print("start-up samples, game loaded (ms): %s" % " ".join("%.0f" % x for x in sorted(loaded["game"])))
    print("start-up samples, floor (ms): %s" % " ".join("%.0f" % x for x in sorted(startups["floor"])))
    print("allocations per steady frame on the main thread (attributed runs; median / max):")
    for view in ("plain", "scope"):
        for name in programs:
            run = attributed[(name, view)]
            print("  %-5s %-5s own code %s / %s, libraries %s / %s  (%d frames)" % (
                name, view, int(statistics.median(run["own_allocs"])), max(run["own_allocs"]),
                int(statistics.median(run["lib_allocs"])), max(run["lib_allocs"]),
                len(run["own_allocs"])))
            # Sites are counted from the first frame on: the loading and stage changes
            # allocate, so they are named only when a steady frame allocated too.
            if max(run["own_allocs"]) == 0:
                continue
            for count, offset in sorted(run["own_sites"], reverse=True)[:5]:
                print("      own allocation site %s: %d since the first frame" % (
                    where(programs[name], offset), count))
    if args.before:
        print("the game before (%s) and now, run in turns:" % args.before)
        for label, before, now, unit in (
                ("title on screen, exec to first frame (median)",
                 statistics.median(startups["before"]), statistics.median(startups["game"]), "ms"),
                ("everything loaded, exec to next frame (median)",
                 statistics.median(loaded["before"]), statistics.median(loaded["game"]), "ms"),
                ("peak resident memory, baby stage (median)",
                 peak("before", "plain"), peak("game", "plain"), "MiB")):
            print("  %-48s before %9.2f %-3s  now %9.2f %-3s  ratio %.3f"
                  % (label, before, unit, now, unit, ratio(now, before)))
        print("  start-up samples before, title (ms): %s"
              % " ".join("%.0f" % x for x in sorted(startups["before"])))
        print("  start-up samples before, loaded (ms): %s"
              % " ".join("%.0f" % x for x in sorted(loaded["before"])))
    # Every figure must have come out: a positive, finite number for both programs.
    figures = [float(c.split()[0]) for r in rows for c in r[1:3]]
    if not all(0 < f < float("inf") for f in figures) or resumed == 0:
        print("error: a figure is missing or not positive, or no frame came after hiding",
              file=sys.stderr)
        return 1
    game_own = max(max(attributed[("game", v)]["own_allocs"]) for v in ("plain", "scope"))
    print("own-code allocations per steady frame, game: %d (goal 0)" % game_own)
    return 0


if __name__ == "__main__":
    sys.exit(main())
