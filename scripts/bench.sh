#!/usr/bin/env bash
# Set-up and build, then the data-layer benchmark (builds its large database once, ~30 s).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
./build/bench/bench_data
