#!/usr/bin/env bash
# Set-up and build, then start the program on its embedded database in work/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
mkdir -p work
cd work
exec ../build/telvorazelvak "$@"
