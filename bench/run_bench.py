#!/usr/bin/env python3
"""Runs the game beside its floor (bench/floor.cpp) and prints each figure for both and
their ratio: start-up, frame cost in the baby stage and in the scope view, allocations per
steady frame, and peak resident memory.

Both programs are run the same way, from the repository root, with the probe
(bench/probe.cpp) preloaded: it notes when each buffer swap returns and counts allocations,
so the game itself is not changed for the measurement. Start-up is the time from just before
the program is executed to the return of its first glutSwapBuffers, after which the probe
waits for the X server to have the frame (glFinish, XSync). The game's first frame is its
title; the benchmark then clicks it to start play, as a player would.

Usage: python3 bench/run_bench.py [--build-dir build] [--rounds N] [--seconds S] [--smoke]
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
# Where the pointer rests, in window pixels: on the baby's face (world -10, 40.5), which the
# scope view's disk surrounds. The floor draws its scope there.
POINTER = (410, 353)
TITLES = {"game": "Cradlewick", "floor": "Cradlewick floor"}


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


def run_once(exe, title, probe, scope, attribute, warmup, seconds, workdir, tag):
    out = os.path.join(workdir, tag)
    for path in (out, out + ".first"):
        if os.path.exists(path):
            os.remove(path)
    env = dict(os.environ, LD_PRELOAD=probe, CWPROBE_OUT=out, SDL_AUDIODRIVER="dummy",
               CRADLEWICK_BENCH_SCOPE="1" if scope else "0",
               CWPROBE_ATTRIBUTE="1" if attribute else "0")
    with open(out + ".stderr", "wb") as err:
        t0 = time.monotonic_ns()
        proc = subprocess.Popen([exe], cwd=REPO, env=env, stdout=subprocess.DEVNULL, stderr=err)
        try:
            deadline = time.monotonic() + 60
            while not os.path.exists(out + ".first"):
                if proc.poll() is not None or time.monotonic() > deadline:
                    err.flush()
                    with open(out + ".stderr", errors="replace") as f:
                        raise RuntimeError("%s showed no frame (status %s): %s"
                                           % (exe, proc.poll(), f.read()[-2000:]))
                time.sleep(0.0005)
            with open(out + ".first") as f:
                first_ns = int(f.read().split()[0])
            if seconds is None:  # start-up only
                proc.send_signal(signal.SIGTERM)
                proc.wait(timeout=30)
                return {"startup_ms": (first_ns - t0) / 1e6}
            # freeglut sets no _NET_WM_PID, so the window is found by its title.
            window = xdotool("search", "--sync", "--onlyvisible", "--name", "^%s$" % title).split()[0]
            # Starts play in the game (its title takes any click); the floor ignores it.
            xdotool("mousemove", "--window", window, str(POINTER[0]), str(POINTER[1]),
                    "click", "1")
            play_ns = time.monotonic_ns()
            time.sleep(warmup + seconds)
            proc.send_signal(signal.SIGTERM)
            proc.wait(timeout=30)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
    result = {"startup_ms": (first_ns - t0) / 1e6, "frames": [], "libraries": [], "own_sites": []}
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
    # Steady play: every frame that both began and ended after the warm-up.
    begin = play_ns + int(warmup * 1e9)
    steady = [(b[0] - a[0], b[1] - a[1], b[2], b[3])
              for a, b in zip(result["frames"], result["frames"][1:]) if a[0] >= begin]
    if len(steady) < 3:
        raise RuntimeError("%s drew only %d steady frames" % (exe, len(steady)))
    result["frame_ms"] = [wall / 1e6 for wall, _, _, _ in steady]
    result["frame_cpu_ms"] = [cpu / 1e6 for _, cpu, _, _ in steady]
    result["own_allocs"] = [own for _, _, own, _ in steady]
    result["lib_allocs"] = [other for _, _, _, other in steady]
    return result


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
    parser.add_argument("--startups", type=int, default=10,
                        help="extra start-up-only runs of each program")
    parser.add_argument("--smoke", action="store_true", help="one short round (a test, not a measurement)")
    args = parser.parse_args()
    if args.smoke:
        args.rounds, args.seconds, args.warmup, args.startups = 1, 2, 0.5, 1
    build = os.path.abspath(args.build_dir)
    programs = {"game": os.path.join(build, "cradlewick"),
                "floor": os.path.join(build, "bench", "cradlewick_floor")}
    probe = os.path.join(build, "bench", "libcwprobe.so")
    for path in list(programs.values()) + [probe]:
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
    runs = {(p, v): [] for p in programs for v in ("plain", "scope")}
    attributed = {}
    startups = {p: [] for p in programs}
    try:
        with tempfile.TemporaryDirectory(prefix="cradlewick-bench-") as workdir:
            for r in range(args.rounds):
                order = list(programs) if r % 2 == 0 else list(reversed(list(programs)))
                for view in ("plain", "scope"):
                    for name in order:
                        runs[(name, view)].append(run_once(
                            programs[name], TITLES[name], probe, view == "scope", False, args.warmup,
                            args.seconds, workdir, "%s-%s-%d" % (name, view, r)))
            for r in range(args.startups):
                order = list(programs) if r % 2 == 0 else list(reversed(list(programs)))
                for name in order:
                    startups[name].append(run_once(
                        programs[name], TITLES[name], probe, False, False, 0, None, workdir,
                        "%s-startup-%d" % (name, r))["startup_ms"])
            # Allocation attribution unwinds the stack at every allocation: separate runs.
            for view in ("plain", "scope"):
                for name in programs:
                    attributed[(name, view)] = run_once(
                        programs[name], TITLES[name], probe, view == "scope", True, args.warmup,
                        min(args.seconds, 3), workdir, "%s-%s-attributed" % (name, view))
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

    for name in programs:
        startups[name] += [run["startup_ms"] for k in runs if k[0] == name for run in runs[k]]
    row("start-up, exec to first frame (median of %d)" % len(startups["game"]),
        statistics.median(startups["game"]), statistics.median(startups["floor"]), "ms", "<= 1.1")
    for view, label in (("plain", "baby stage"), ("scope", "scope view")):
        row("frame, %s (median of %d / %d)" % (
                label, len(pooled("game", view, "frame_ms")), len(pooled("floor", view, "frame_ms"))),
            statistics.median(pooled("game", view, "frame_ms")),
            statistics.median(pooled("floor", view, "frame_ms")), "ms", "<= 1.1")
        row("  CPU time per frame, %s (median)" % label,
            statistics.median(pooled("game", view, "frame_cpu_ms")),
            statistics.median(pooled("floor", view, "frame_cpu_ms")), "ms", "")
    row("peak resident memory (median)",
        statistics.median([run["peak_rss_kb"] / 1024 for k in runs if k[0] == "game" for run in runs[k]]),
        statistics.median([run["peak_rss_kb"] / 1024 for k in runs if k[0] == "floor" for run in runs[k]]),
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

    for name in programs:
        print("start-up samples, %s (ms): %s" % (
            name, " ".join("%.0f" % x for x in sorted(startups[name]))))
    print("allocations per steady frame on the main thread (attributed runs; median / max):")
    for view in ("plain", "scope"):
        for name in programs:
            run = attributed[(name, view)]
            print("  %-5s %-5s own code %s / %s, libraries %s / %s  (%d frames)" % (
                name, view, int(statistics.median(run["own_allocs"])), max(run["own_allocs"]),
                int(statistics.median(run["lib_allocs"])), max(run["lib_allocs"]),
                len(run["own_allocs"])))
            for count, offset in sorted(run["own_sites"], reverse=True)[:5]:
                print("      own allocation site %s: %d since the first frame" % (
                    where(programs[name], offset), count))
    # Every figure must have come out: a positive, finite number for both programs.
    figures = [float(c.split()[0]) for r in rows for c in r[1:3]]
    if not all(0 < f < float("inf") for f in figures):
        print("error: a figure is missing or not positive", file=sys.stderr)
        return 1
    game_own = max(max(attributed[("game", v)]["own_allocs"]) for v in ("plain", "scope"))
    print("own-code allocations per steady frame, game: %d (goal 0)" % game_own)
    return 0


if __name__ == "__main__":
    sys.exit(main())
