#!/bin/bash
# Builds and runs the tests: natively under the sanitizers, and against the DLL under Wine.
#   test.sh [PRESET...]      asan, tsan, windows or native; by default the first three
set -euo pipefail
cd "$(dirname "$0")/.."

presets=("$@")
((${#presets[@]} > 0)) || presets=(asan tsan windows)
jobs=${JOBS:-$(nproc)}

scripts/install-packages.sh "${presets[@]}"
if [[ " ${presets[*]} " == *" windows "* ]]; then
  trap 'scripts/wine.sh build/windows/wine --stop' EXIT
fi

failed=()
for preset in "${presets[@]}"; do
  echo "== $preset"
  cmake --preset "$preset" --log-level=WARNING >/dev/null &&
    cmake --build --preset "$preset" --parallel "$jobs" &&
    ctest --test-dir "build/$preset" --parallel "$jobs" --output-on-failure --no-tests=error ||
    failed+=("$preset")
done

if ((${#failed[@]} > 0)); then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
