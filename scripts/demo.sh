#!/bin/bash
# Builds an example and runs it on the simulated bench.
#   demo.sh [EXAMPLE]      the name of a file in examples/, without .c
set -euo pipefail
cd "$(dirname "$0")/.."

example=${1:-can_demo}
scripts/install-packages.sh native
cmake --preset native --log-level=WARNING >/dev/null
cmake --build --preset native --target "$example"
echo
"build/native/bin/$example"
