#!/usr/bin/env bash
# Builds every bench program and runs each with three repetitions (unless a benchmark sets its own),
# then prints one table of medians. Usage: bench/run_all.sh [build folder, default build]
# Extra flags for every program go in BENCH_FLAGS (e.g. BENCH_FLAGS=--benchmark_filter=Save).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
programs=()
for src in "$root"/bench/*_bench.cpp; do programs+=("$(basename "$src" .cpp)"); done
cmake --build "$build" -j2 --target "${programs[@]}" >&2

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for p in "${programs[@]}"; do
    start=$(date +%s)
    # The web bench's fixed 3000 loopback round trips per benchmark are its sample already.
    repetitions=3
    [ "$p" = web_bench ] && repetitions=1
    # The programs' own lines (setup notes, summaries) stay in the log; the table reads the JSON.
    if ! "$build/bench/$p" --benchmark_repetitions=$repetitions --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 \
        --benchmark_out="$out/$p.json" --benchmark_out_format=json ${BENCH_FLAGS:-} >"$out/$p.log" 2>&1; then
        echo "$p failed; its output:" >&2
        cat "$out/$p.log" >&2
    fi
    echo "$p: $(($(date +%s) - start)) s" >&2
done

python3 - "$out" "${programs[@]}" <<'PY'
import json, os, sys
out, programs = sys.argv[1], sys.argv[2:]
rows = []
for p in programs:
    path = os.path.join(out, p + ".json")
    if not os.path.exists(path) or os.path.getsize(path) == 0:
        rows.append((p, "(no results)", "", ""))
        continue
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            rows.append((p, b["run_name"], "error: " + b.get("error_message", ""), ""))
            continue
        skip = {"name", "run_name", "run_type", "family_index", "per_family_instance_index", "repetitions",
                "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
                "aggregate_name", "aggregate_unit", "label"}
        extra = " ".join(f"{k}={v:g}" for k, v in b.items() if k not in skip and isinstance(v, (int, float)))
        label = (b.get("label", "") + " " + extra).strip()
        ns = b["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
        unit, scale = next((u, f) for u, f in (("s", 1e9), ("ms", 1e6), ("us", 1e3), ("ns", 1)) if ns >= f or u == "ns")
        rows.append((p, b["run_name"], f"{ns / scale:.4g} {unit}", label))
w = [max(len(r[i]) for r in rows + [("program", "benchmark", "median", "")]) for i in range(3)]
print(f'{"program":<{w[0]}}  {"benchmark":<{w[1]}}  {"median":>{w[2]}}  notes')
for r in rows:
    print(f"{r[0]:<{w[0]}}  {r[1]:<{w[1]}}  {r[2]:>{w[2]}}  {r[3]}")
PY
