#!/usr/bin/env bash
# Set-up and build, then the benchmarks: the data layer's (builds its large database once, ~30 s)
# and the till's and back office's figures on a shop after ten years (built once under
# build/bench/bench-data/: about 3.5 minutes and 3 GB; "bash scripts/bench.sh 10" takes the shop
# with ten times the receipts, lines and movements, built once too: about 45 minutes and 23 GB,
# timed beside the real shop, which it must keep up with). The shop's figures are timed on two
# cores (taskset -c 0,1).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
status=0
./build/bench/bench_data || status=$?
shop="$(./build/bench/bench_shop_data --factor "${1:-1}" | tail -n 1)"
base=()
if [ "${1:-1}" != 1 ]; then
    base=(--base "$(./build/bench/bench_shop_data --factor 1 | tail -n 1)")
fi
cores=()
command -v taskset >/dev/null && cores=(taskset -c 0,1)
"${cores[@]}" ./build/bench/bench_shop --database "$shop" "${base[@]}" || status=$?
exit "$status"
