#!/usr/bin/env bash
# Start-up from launch to the first painted window, against an empty
# 1280x720 QMainWindow with the same title and icon and the same window with
# one line of text (which pays for the font database as any window with text
# does), in one interleaved run under Xvfb at 1280x720. The X client bench/first_paint watches the root
# window before each program starts and reports the first map of its
# top-level window, the first damage to it and the peak resident size.
#
# Each round runs the empty window and the text window, then every program
# warm (its data directory unpacked by an earlier run) and cold (a fresh
# HOME). Medians and ratios: warm / empty window, warm / text window, cold /
# warm, the slowest start / the median, peak resident (warm and cold) / empty
# window.
#
# Usage: bench/startup.sh [-n ROUNDS] [-b BUILD_DIR] [NAME=PROGRAM ...]
#   Without programs, the build's own spanlet is measured as "spanlet".
set -euo pipefail
rounds=30
build=build/default
while getopts "n:b:" opt; do
    case $opt in
        n) rounds=$OPTARG ;;
        b) build=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=("spanlet=$build/frontend/spanlet")
source_dir=$(cd "$(dirname "$0")/.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" && chmod 700 "$work/run"

xvfb-run -a -s "-screen 0 1280x720x24" python3 - "$build" "$source_dir/resources/spanlet.ico" "$work" \
    "$rounds" "${programs[@]}" <<'PY'
import os, shutil, statistics, subprocess, sys, tempfile

build, icon, work, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
programs = [p.split("=", 1) for p in sys.argv[5:]]
probe = os.path.join(build, "bench", "first_paint")
empty = os.path.join(build, "bench", "empty_window")
text = os.path.join(build, "bench", "text_window")

def run(command, home):
    env = {"PATH": os.environ["PATH"], "DISPLAY": os.environ["DISPLAY"], "HOME": home,
           "XDG_RUNTIME_DIR": os.path.join(work, "run"), "QT_QPA_PLATFORM": "xcb"}
    if "XAUTHORITY" in os.environ:
        env["XAUTHORITY"] = os.environ["XAUTHORITY"]
    out = subprocess.run([probe, "20"] + command, env=env, capture_output=True, text=True, check=True)
    map_ms, paint_ms, rss_kib = out.stdout.split()
    return float(paint_ms), int(rss_kib) / 1024

warm_home = {}
for name, program in programs:
    warm_home[name] = tempfile.mkdtemp(dir=work)
    run([program], warm_home[name])  # unpacks the data files
base_home = tempfile.mkdtemp(dir=work)

results = {"empty": ([], []), "text": ([], [])}
for name, _ in programs:
    results[name + " warm"] = ([], [])
    results[name + " cold"] = ([], [])
for _ in range(rounds):
    t, m = run([empty, icon], base_home)
    results["empty"][0].append(t); results["empty"][1].append(m)
    t, m = run([text, icon], base_home)
    results["text"][0].append(t); results["text"][1].append(m)
    for name, program in programs:
        t, m = run([program], warm_home[name])
        results[name + " warm"][0].append(t); results[name + " warm"][1].append(m)
        cold = tempfile.mkdtemp(dir=work)
        t, m = run([program], cold)
        shutil.rmtree(cold)
        results[name + " cold"][0].append(t); results[name + " cold"][1].append(m)

med = {k: (statistics.median(v[0]), statistics.median(v[1])) for k, v in results.items()}
print(f"{rounds} interleaved rounds, launch to first painted window (median), peak resident (median)")
for k, (t, m) in med.items():
    print(f"  {k:24s} {t:7.1f} ms  {m:6.1f} MiB")
e_t, e_m = med["empty"]
x_t, _ = med["text"]
for name, _ in programs:
    w_t, w_m = med[name + " warm"]
    c_t, c_m = med[name + " cold"]
    slowest_warm = max(results[name + " warm"][0]) / w_t
    slowest_cold = max(results[name + " cold"][0]) / c_t
    print(f"{name}: warm {w_t / e_t:.2f} x empty window and {w_t / x_t:.2f} x text window, "
          f"cold {c_t / w_t:.2f} x warm, slowest {slowest_warm:.2f} (warm) and {slowest_cold:.2f} (cold) x median, "
          f"peak resident warm {w_m / e_m:.2f} and cold {c_m / e_m:.2f} x empty window")
PY
