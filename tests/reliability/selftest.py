"""The reliability checkers against recorded output: each failing recording
must break its rule, each good one must pass. With --heist, also runs the
game with an ad script whose show never answers: the run must end in a hung
line with status 3. Called by `run --self-test` (a ctest)."""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RECORDED = os.path.join(HERE, "recorded")


def recorded(name):
    with open(os.path.join(RECORDED, name)) as f:
        return f.read()


def cases(run):
    good_check = recorded("check-run-good.txt")
    # (name, broken rules, a text the broken rule must hold; None: all must hold)
    yield "kill: a level below N", run.check_kill(42, recorded("check-run-below-n.txt"), "", "", 0, "ok\n", []), "after level 42"
    yield "kill: a moved-aside file", run.check_kill(42, good_check, "", "", 0, "ok\n",
                                                     ["heist.db.corrupt-20261227T040000Z"]), "moved aside"
    yield "kill: a store error line", run.check_kill(42, good_check, "", recorded("check-run-store-error.log"), 0,
                                                     "ok\n", []), "store error"
    yield "kill: a damaged copy", run.check_kill(42, good_check, "", "", 0,
                                                 "*** in database main ***\nPage 3: btree", []), "integrity_check"
    yield "kill: the check run crashed", run.check_kill(42, "", "", "", -6, "ok\n", []), "exited with -6"
    yield "kill: a replay of N is allowed", run.check_kill(43, good_check, "", "", 0, "ok\n", []), None
    yield "kill: a good check run", run.check_kill(40, good_check, "", "", 0, "ok\n", []), None
    loop = dict(kills=100, boot_kills=3, integrity_ok=100, moved_aside=0, regressions=0, replays=4)
    yield "kill-loop: good figures", run.check_kill_loop(loop), None
    yield "kill-loop: a regression", run.check_kill_loop(dict(loop, regressions=1)), "regressions=1"
    yield "kill-loop: a failed integrity check", run.check_kill_loop(dict(loop, integrity_ok=99)), "integrity_ok=99"

    slow = [1900.0, 2400.0, 2000.0]
    yield "rc-fault: a 2,400 ms boot", run.check_rc_row("slow", "fresh", slow, ["Ca"] * 3), "max_ms=2400"
    yield "rc-fault: a wrong first level (fresh ok)", run.check_rc_row("ok", "fresh", [300.0] * 3,
                                                                         ["Ca"] * 3), "expected Fa"
    first = run.FIRST_LEVEL_LINE.match(recorded("rc-slow-boot.txt").strip()).group(1)
    yield "rc-fault: the built-in first from a cached folder", run.check_rc_row("down", "cached", [300.0] * 3,
                                                                                 [first] * 3), "expected Fa"
    yield "rc-fault: no first-level line", run.check_rc_row("huge", "fresh", [300.0, None, 300.0],
                                                            ["Ca", None, "Ca"]), "no first-level line"
    yield "rc-fault: a good slow row", run.check_rc_row("slow", "fresh", [2050.0] * 3, ["Ca"] * 3), None
    yield "rc-fault: a good cached row", run.check_rc_row("500", "cached", [300.0] * 3, ["Fa"] * 3), None

    events = [json.dumps({"service": "FirebaseAnalytics", "name": "AD_INT_START_Mopub"})]
    log = "\n".join(["simulated ad network: the rewarded show of rew-1 failed",
                     "simulated ad network: the interstitial load of int-1 answered fill",
                     "simulated ad network: the banner load of ban-1 answered nofill"])
    hung = run.soak_counts(recorded("ad-soak-hung.txt"), events, log)
    yield "ad-soak: a hung line", run.check_ad_soak(hung, 3), "hung=1"
    good = dict(levels=1000, hung=0, loads=301, load_failures=150, shows=120, show_throws=17)
    yield "ad-soak: good figures", run.check_ad_soak(good, 1000), None
    yield "ad-soak: failures off half", run.check_ad_soak(dict(good, load_failures=148), 1000), "not half"
    yield "ad-soak: no throw", run.check_ad_soak(dict(good, show_throws=0), 1000), "no show threw"

    asan = run.sanitizer_counts("level 1 Ca WobbleThief win money=10\n", recorded("asan-report.txt"))
    yield "sanitizers: an ASan report", run.check_sanitizers(asan, 1), "asan_reports=1"
    ubsan = run.sanitizer_counts("level 1 Ca WobbleThief win money=10\n", recorded("ubsan-report.txt"))
    yield "sanitizers: a UBSan report", run.check_sanitizers(ubsan, 1), "ubsan_reports=1"
    yield "sanitizers: clean", run.check_sanitizers(dict(levels=1, asan_reports=0, ubsan_reports=0), 1), None

    with tempfile.TemporaryDirectory() as tmp:
        corpus, artifacts = os.path.join(tmp, "c"), os.path.join(tmp, "a")
        os.makedirs(corpus)
        os.makedirs(artifacts)
        open(os.path.join(artifacts, "crash-da39a3ee5e6b4b0d3255bfef95601890afd80709"), "w").close()
        output = "stat::number_of_executed_units: 5000\nstat::new_units_added: 3\nDone 5000 runs in 60 second(s)\n"
        f, found = run.fuzz_counts("fuzz_level_order", output, corpus, artifacts)
        yield "fuzz: a crash file", run.check_fuzz(f, found), "crashes=1"
        os.remove(os.path.join(artifacts, "crash-da39a3ee5e6b4b0d3255bfef95601890afd80709"))
        f, found = run.fuzz_counts("fuzz_level_order", output, corpus, artifacts)
        yield "fuzz: no crash file", run.check_fuzz(f, found), None


def hung_show(heist):
    """A show that never answers: the run ends in a hung line, status 3."""
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "never.script")
        with open(script, "w") as f:
            json.dump({"loop": True, "requests": {"all": ["fill"]},
                       "shows": {"all": [{"answer": "watch", "seconds": 1000000}]}}, f)
        r = subprocess.run([heist, "--headless", "--autoplay", "--levels", "30", "--ad-script", script,
                            "--level-timeout", "120", "--data-dir", os.path.join(tmp, "d")],
                           capture_output=True, text=True, timeout=600)
        lines = r.stdout.splitlines()
        hung = [l for l in lines if l.startswith("hung level ")]
        broken = []
        if r.returncode != 3:
            broken.append(f"exit status {r.returncode}, expected 3")
        if len(hung) != 1 or lines[-1] != hung[0] or not hung[0].split()[2].isdigit():
            broken.append("no single hung line at the end: " + repr(lines[-3:]))
        return broken, lines[-1:] if lines else []


def main(run):
    ap = argparse.ArgumentParser()
    ap.add_argument("--self-test", action="store_true")
    ap.add_argument("--heist", default=None)
    args = ap.parse_args()
    failures = 0
    for name, broken, expected in cases(run):
        ok = not broken if expected is None else any(expected in b for b in broken)
        print(f"{'ok  ' if ok else 'FAIL'} {name}" + (f"  ({broken[0]})" if broken else ""))
        failures += not ok
    if args.heist:
        broken, tail = hung_show(args.heist)
        print(f"{'FAIL' if broken else 'ok  '} a show that never answers ends in a hung line  {tail}")
        for b in broken:
            print("     " + b)
        failures += bool(broken)
    print(f"self-test: {failures} failing")
    return 1 if failures else 0
