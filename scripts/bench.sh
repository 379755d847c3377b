#!/bin/bash
# Measures the calls whose cost matters, and prints each figure beside its floor and its limit.
# Fails when one is over its limit. Run it on a quiet machine.
#   bench.sh [--benchmark_filter=REGEX]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh bench
cmake --preset native --log-level=WARNING >/dev/null
cmake --build --preset native --target kqz_bench
build/native/bin/kqz_bench "$@"
