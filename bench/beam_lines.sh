#!/usr/bin/env bash
# Any beam in a JSON-lines batch beside the one-load CSV batch, both on one
# thread, in one interleaved run so that a busy machine slows both alike:
# generated three-span beams with five loads each (a point load, a uniform
# load, a linearly varying load, a couple and another point load, spans and
# loads varying from line to line), against generated one-load beams of the
# catalogue (bench/batch_lines).
#   - a beam of the JSON lines takes at most 1.5 times a CSV line;
#   - the peak resident memory does not grow with the number of lines (a
#     tenth of the lines and all of them within 10 % or 2 MB).
# Usage: bench/beam_lines.sh [build-dir] [lines] [rounds]
set -euo pipefail
build=${1:-build/default}
lines=${2:-100000}
rounds=${3:-3}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/bench/batch_lines" "$lines" >"$tmp/csv.csv"
python3 - "$build" "$tmp" "$lines" "$rounds" <<'PY'
import os, random, statistics, sys, time
build, tmp, lines, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
cli = os.path.join(build, "cli", "spanlet-cli")
devnull = os.open(os.devnull, os.O_WRONLY)

def beam(rng):
    a, b, c = (round(rng.uniform(2, 8), 3) for _ in range(3))
    L = round(a + b + c, 3)
    return ('{"units":"kN-m","beam":{"length":%s,"EI":%s,"supports":[{"at":0,"type":"pin"},{"at":%s,"type":"pin"},'
            '{"at":%s,"type":"pin"},{"at":%s,"type":"fixed"}]},"loads":[{"type":"point","value":%s,"at":%s},'
            '{"type":"uniform","value":%s,"from":0,"to":%s},{"type":"linear","w1":0,"w2":%s,"from":%s,"to":%s},'
            '{"type":"couple","value":%s,"at":%s},{"type":"point","value":%s,"at":%s}],"at":[%s]}'
            % (L, round(rng.uniform(1e4, 1e5)), a, round(a + b, 3), L, round(rng.uniform(1, 50), 2),
               round(a / 2, 3), round(rng.uniform(0.5, 10), 2), L, round(rng.uniform(1, 20), 2), a, round(a + b, 3),
               round(rng.uniform(-20, 20), 2), round(a + b / 3, 3), round(rng.uniform(1, 30), 2),
               round(a + b + c / 2, 3), round(L / 2, 3)))

rng = random.Random(7)
with open(os.path.join(tmp, "beams.jsonl"), "w") as f:
    for _ in range(lines):
        f.write(beam(rng) + "\n")
with open(os.path.join(tmp, "tenth.jsonl"), "w") as f, open(os.path.join(tmp, "beams.jsonl")) as g:
    for i, line in enumerate(g):
        if i >= lines // 10:
            break
        f.write(line)

def run(args):
    fd = os.open(os.path.join(tmp, "out"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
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

rows = []
for r in range(rounds):
    csv, _ = run([cli, "--batch", os.path.join(tmp, "csv.csv"), "--jobs", "1", "--quiet"])
    beams, rss = run([cli, "--batch", os.path.join(tmp, "beams.jsonl")])
    _, rss_tenth = run([cli, "--batch", os.path.join(tmp, "tenth.jsonl")])
    row = dict(csv=csv * 1e9 / lines, beam=beams * 1e9 / lines, rss=rss, rss_tenth=rss_tenth)
    rows.append(row)
    print(f"round {r + 1}: one-load CSV line {row['csv']:.0f} ns, three-span beam of JSON lines {row['beam']:.0f} ns "
          f"(one thread each); peak memory {rss_tenth:.1f} MB for {lines // 10} beams, {rss:.1f} MB for {lines}")
med = {k: statistics.median(r[k] for r in rows) for k in rows[0]}
ratio = statistics.median(r["beam"] / r["csv"] for r in rows)
print(f"median: CSV line {med['csv']:.0f} ns, JSON-lines beam {med['beam']:.0f} ns = {ratio:.2f} x (at most 1.5)")
flat = med["rss"] <= max(med["rss_tenth"] * 1.10, med["rss_tenth"] + 2)
print(f"memory: {med['rss_tenth']:.1f} MB for {lines // 10} beams, {med['rss']:.1f} MB for {lines}: "
      + ("flat" if flat else "GROWS with the number of lines"))
ok = ratio <= 1.5 and flat
print("beam lines benchmark: " + ("PASS" if ok else "FAIL"))
sys.exit(0 if ok else 1)
PY
