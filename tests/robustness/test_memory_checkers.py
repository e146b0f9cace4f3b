# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real binary under the memory checkers.

Given a sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer), the whole game
is played from the title to its end: no sanitizer report may appear on standard error,
leaks included (tests/lsan.supp names what the GL driver, X and SDL keep until exit; a
small preload object keeps the GL driver mapped so those names can be matched).

Given a plain build, a short valgrind memcheck run: start, click the title, Escape. No
invalid access and no definitely lost memory. CRADLEWICK_VALGRIND_PLAY=1 plays the whole
game under valgrind instead (many minutes; CRADLEWICK_VALGRIND_SLOW, default 20, is how
many times longer than usual each wait may take)."""

import os
import re
import shutil
import tempfile
import time

from robustdriver import (SlowGame, check, driver_preload, is_sanitized, playthrough, run_main,
                          split_fades, world_to_window)

HERE_DIR = os.path.dirname(os.path.abspath(__file__))
SANITIZER_REPORT = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")


def sanitized_playthrough(exe):
    # playthrough() turns leak checking on for a sanitizer build (see game_env).
    stderr = playthrough(exe, env={"UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1"},
                         slow=2.0)
    found = SANITIZER_REPORT.search(stderr)
    check(not found, "sanitizer report on standard error:\n%s" % stderr[-3000:])


def valgrind_run(exe):
    check(shutil.which("valgrind"), "valgrind is not installed (tools/install-deps.sh --test)")
    with tempfile.TemporaryDirectory(prefix="cradlewick-valgrind-") as scratch:
        wrapper = os.path.join(scratch, "cradlewick")
        log = os.path.join(scratch, "memcheck.%p.log")
        preload = driver_preload()
        # Game() starts one executable: a wrapper puts valgrind in front of the game.
        with open(wrapper, "w") as f:
            f.write("#!/bin/sh\nLD_PRELOAD=%s exec valgrind --tool=memcheck --leak-check=full "
                    "--show-leak-kinds=definite --errors-for-leak-kinds=definite "
                    "--suppressions=%s --error-exitcode=99 --log-file=%s %s \"$@\"\n"
                    % (preload, os.path.join(HERE_DIR, "valgrind.supp"), log, exe))
        os.chmod(wrapper, 0o755)
        started = time.monotonic()
        code = None
        try:
            if os.environ.get("CRADLEWICK_VALGRIND_PLAY") == "1":
                slow = float(os.environ.get("CRADLEWICK_VALGRIND_SLOW", "20"))
                playthrough(wrapper, slow=slow)
                code = 0
            else:
                with SlowGame(wrapper, slow=10) as game:
                    game.click(*world_to_window(-35, 55))
                    time.sleep(2)
                    game.key("Escape")
                    code = game.wait_exit(300)
                    split_fades(game.output())
        finally:
            report = ""
            for name in sorted(os.listdir(scratch)):  # one log per process (forks included)
                if name.startswith("memcheck."):
                    with open(os.path.join(scratch, name)) as f:
                        report += f.read()
            print("  valgrind run took %.0f s" % (time.monotonic() - started))
            errors = [int(n) for n in re.findall(r"ERROR SUMMARY: (\d+) errors", report)]
            lost = re.findall(r"definitely lost: ([\d,]+) bytes", report)
            print("  %d process(es); errors %s; definitely lost (unsuppressed) %s bytes"
                  % (len(errors), errors, lost or ["0"]))
            if not errors or any(errors):
                print(report[-8000:])
        check(errors, "no valgrind summary")
        check(not any(errors), "valgrind found errors (report above)")
        check(code == 0, "the game ended with status %s" % code)


if __name__ == "__main__":
    import sys
    exe = sys.argv[1] if len(sys.argv) == 2 else ""
    if exe and is_sanitized(exe):
        run_main([("the whole game under AddressSanitizer and UBSan, leaks checked",
                   sanitized_playthrough)])
    else:
        run_main([("valgrind memcheck: no invalid access, nothing definitely lost",
                   valgrind_run)])
