#!/usr/bin/env bash
# The command line's batch beside the engine: generated beams (every case of
# the catalogue, one line in eight refused), file to file, against one engine
# request of engine_bench, in one interleaved run so that a busy machine
# slows both alike. Per round: engine_bench (mean over its cases), the batch
# with CSV out on every core and on one, JSON lines out, and the batch of a
# tenth of the lines for the memory check. The engine's diagnostic lines go
# to /dev/null on both sides.
#   - the batch's time per line is at most 1.5 times one engine request;
#   - on one thread (--jobs 1), at most 2.5 times one engine request;
#   - its peak resident memory does not grow with the number of lines (the
#     tenth and the whole file within 10 % or 2 MB).
# Usage: bench/cli_batch.sh [build-dir] [lines] [rounds]
set -euo pipefail
build=${1:-build/default}
lines=${2:-1000000}
rounds=${3:-3}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/bench/batch_lines" "$lines" >"$tmp/beams.csv"
"$build/bench/batch_lines" $((lines / 10)) >"$tmp/tenth.csv"
python3 - "$build" "$tmp" "$lines" "$rounds" <<'PY'
import json, os, statistics, subprocess, sys, time
build, tmp, lines, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
cli = os.path.join(build, "cli", "spanlet-cli")
devnull = os.open(os.devnull, os.O_WRONLY)

def run(args, out):
    """Wall seconds and peak resident MB of one run, stdout to out."""
    fd = os.open(out, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    t0 = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        os.dup2(fd, 1)
        os.dup2(devnull, 2)
        os.execv(args[0], args)
    _, status, usage = os.wait4(pid, 0)
    seconds = time.perf_counter() - t0
    os.close(fd)
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 1):
        sys.exit(f"{' '.join(args)} ended with status {code}")
    return seconds, usage.ru_maxrss / 1024

def engine_request_ns():
    out = os.path.join(tmp, "engine.json")
    subprocess.run([os.path.join(build, "bench", "engine_bench"), "--benchmark_min_time=0.2",
                    f"--benchmark_out={out}", "--benchmark_out_format=json"],
                   check=True, stderr=subprocess.DEVNULL)
    with open(out) as f:
        runs = json.load(f)["benchmarks"]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6}
    return statistics.mean(b["real_time"] * scale[b["time_unit"]] for b in runs)

beams, tenth = os.path.join(tmp, "beams.csv"), os.path.join(tmp, "tenth.csv")
result = os.path.join(tmp, "out")
rows = []
for r in range(rounds):
    engine = engine_request_ns()
    csv, rss = run([cli, "--batch", beams], result)
    single, _ = run([cli, "--batch", beams, "--jobs", "1"], result)
    jsonl, _ = run([cli, "--batch", beams, "--json"], result)
    _, rss_tenth = run([cli, "--batch", tenth], result)
    row = dict(engine=engine, csv=csv * 1e9 / lines, single=single * 1e9 / lines,
               json=jsonl * 1e9 / lines, rss=rss, rss_tenth=rss_tenth)
    rows.append(row)
    print(f"round {r + 1}: engine request {engine:.0f} ns; batch per line: CSV {row['csv']:.0f} ns "
          f"(one thread {row['single']:.0f} ns), JSON lines {row['json']:.0f} ns; "
          f"peak memory {rss_tenth:.1f} MB for {lines // 10} lines, {rss:.1f} MB for {lines}")

med = {k: statistics.median(r[k] for r in rows) for k in rows[0]}
ratio = statistics.median(r["csv"] / r["engine"] for r in rows)
ratio_single = statistics.median(r["single"] / r["engine"] for r in rows)
ratio_json = statistics.median(r["json"] / r["engine"] for r in rows)
threads = os.cpu_count()
print(f"median: engine request {med['engine']:.0f} ns; batch CSV {med['csv']:.0f} ns a line = "
      f"{ratio:.2f} x the engine request (at most 1.5), with up to {min(threads, 8)} threads; "
      f"one thread {med['single']:.0f} ns = {ratio_single:.2f} x (at most 2.5); "
      f"JSON lines {med['json']:.0f} ns = {ratio_json:.2f} x")
flat = med["rss"] <= max(med["rss_tenth"] * 1.10, med["rss_tenth"] + 2)
print(f"memory: {med['rss_tenth']:.1f} MB for {lines // 10} lines, {med['rss']:.1f} MB for {lines}: "
      + ("flat" if flat else "GROWS with the number of lines"))
ok = ratio <= 1.5 and ratio_single <= 2.5 and flat
print("cli batch benchmark: " + ("PASS" if ok else "FAIL"))
sys.exit(0 if ok else 1)
PY
