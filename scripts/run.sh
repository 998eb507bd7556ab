#!/usr/bin/env bash
# Set-up and build, then start the program on its embedded database in work/. Options are handed
# to the program (--database FILE, --test-run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
mkdir -p work
cd work
exec ../build/app/telvorazelvak "$@"
