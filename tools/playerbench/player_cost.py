#!/usr/bin/env python3
"""The player's cost under Wine: the CPU time of the Lunket.exe process over a minute idle and a
minute animating (chat messages through the Skype simulator keep it playing actions), and its
private memory (RssAnon) along 100 action switches, read from /proc. Prints the figures; not part
of the test run. Needs the built stage and the scenario seat template (run ./test.sh once).

    /usr/bin/python3 tools/playerbench/player_cost.py [--seconds 60] [--switches 100]

Targets: idle at most 0.5 % of one core, animating at most 5 %, private memory at most 40 MB and
flat across the switches."""

import argparse
import os
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "scenarios"))
sys.path.insert(0, str(ROOT / "tools" / "driver"))

from support import paths  # noqa: E402
from support.player import start_player  # noqa: E402
from support.seat import WineSeat  # noqa: E402
from support.skype import start_skype_simulator  # noqa: E402

# Texts that each make the avatar play another action of the sample chat dictionary.
TEXTS = ["hello", "yay", "dance", "yes", "hooray", "nice", "no", "where", "tired", "thanks"]
TICKS = os.sysconf("SC_CLK_TCK")


def player_pid(prefix):
    """The Linux process of Lunket.exe in the seat's prefix."""
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            command = (entry / "cmdline").read_bytes()
            environment = (entry / "environ").read_bytes()
        except OSError:
            continue
        if b"Lunket.exe" in command and b"WINEPREFIX=%s\0" % str(prefix).encode() in environment:
            return int(entry.name)
    raise RuntimeError("no Lunket.exe process in %s" % prefix)


def cpu_seconds(pid):
    fields = Path("/proc/%d/stat" % pid).read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime and stime


def rss_anon_kib(pid):
    for line in Path("/proc/%d/status" % pid).read_text().splitlines():
        if line.startswith("RssAnon:"):
            return int(line.split()[1])
    raise RuntimeError("no RssAnon")


def share_of_one_core(pid, seconds, during=None):
    """CPU of the process over `seconds` of wall time, in per cent of one core; `during` runs
    every second meanwhile."""
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    tick = 0
    while time.monotonic() - start < seconds:
        if during:
            during(tick)
        tick += 1
        time.sleep(max(0.0, start + tick - time.monotonic()))
    return 100.0 * (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--switches", type=int, default=100)
    args = parser.parse_args(argv)

    folder = paths.WORK_DIR / "playerbench"
    seat = WineSeat(folder, "seat").open()
    skype = None
    try:
        skype = start_skype_simulator(seat)
        skype.set_language("demo.a", "en")
        program = start_player(seat, "http://127.0.0.1:9/")  # no data server: nothing answers
        seat.diagnostics.wait_for("user", program="Lunket", handle="demo.a", timeout=30)
        pid = player_pid(seat.prefix)
        time.sleep(5)  # the welcome plays out; the window is still from here on

        idle = share_of_one_core(pid, args.seconds)

        def chat(tick):
            if tick % 2 == 0:  # a new action every two seconds, each playing one to two seconds
                skype.send_chat("demo.b", TEXTS[(tick // 2) % len(TEXTS)], "demo.a")

        animating = share_of_one_core(pid, args.seconds, chat)

        memory = []
        for n in range(1, args.switches + 1):
            mark = seat.diagnostics.mark()
            skype.send_chat("demo.b", TEXTS[n % len(TEXTS)], "demo.a")
            seat.diagnostics.wait_for("reaction", program="Lunket", after=mark, timeout=30)
            if n in (1, 10, 25, 50, 75, 100) or n == args.switches:
                memory.append((n, rss_anon_kib(pid)))
        program.kill()
    finally:
        if skype:
            skype.stop()
        seat.close()

    print("player idle:      %.2f %% of one core over %.0f s (target at most 0.5 %%)" % (idle, args.seconds))
    print("player animating: %.2f %% of one core over %.0f s (target at most 5 %%)" % (animating, args.seconds))
    print("private memory (RssAnon) after action switches:")
    for n, kib in memory:
        print("  %4d switches: %6.1f MB" % (n, kib / 1024.0))
    print("  growth from the 10th to the last switch: %.1f MB (target at most 40 MB, flat)"
          % ((memory[-1][1] - dict(memory).get(10, memory[0][1])) / 1024.0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
