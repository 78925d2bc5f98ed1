#!/usr/bin/env bash
# Times whole runs of the start-up probe under Xvfb at 1280x720: from process
# start to the first painted window, with the peak resident memory of each run.
# Usage: bench/startup.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build/default}
runs=${2:-20}
probe="$build/bench/startup_probe"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1280x720x24" python3 - "$probe" "$runs" <<'PY'
import resource, statistics, subprocess, sys, time, os
probe, runs = sys.argv[1], int(sys.argv[2])
subprocess.run([probe], check=True)  # first run unpacks the data files
times, rss = [], []
for _ in range(runs):
    t0 = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        os.execv(probe, [probe])
    _, status, usage = os.wait4(pid, 0)
    times.append((time.perf_counter() - t0) * 1000)
    rss.append(usage.ru_maxrss / 1024)
print(f"start-up to first shown window: median {statistics.median(times):.1f} ms "
      f"(min {min(times):.1f}, max {max(times):.1f}) over {runs} runs")
print(f"peak resident memory: median {statistics.median(rss):.1f} MB (max {max(rss):.1f})")
PY
