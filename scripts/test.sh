#!/bin/bash
# Builds presets with all of their targets and runs their tests: natively, optimised and under the
# sanitizers, and against the DLL under Wine. The fuzz preset has no tests: fuzz.sh runs its targets.
#   test.sh [PRESET...]      by default every preset in CMakePresets.json
set -euo pipefail
cd "$(dirname "$0")/.."

presets=("$@")
if ((${#presets[@]} == 0)); then
  scripts/install-packages.sh native
  mapfile -t presets < <(cmake --list-presets=build | sed -n 's/^ *"\([^"]*\)".*$/\1/p')
fi
jobs=${JOBS:-$(nproc)}

scripts/install-packages.sh "${presets[@]}"
if [[ " ${presets[*]} " == *" windows "* ]]; then
  trap 'scripts/wine.sh build/windows/wine --stop' EXIT
fi

failed=()
for preset in "${presets[@]}"; do
  echo "== $preset"
  if cmake --preset "$preset" --log-level=WARNING >/dev/null &&
    cmake --build --preset "$preset" --parallel "$jobs" &&
    { [[ $preset == fuzz ]] ||
      ctest --test-dir "build/$preset" --parallel "$jobs" --output-on-failure --no-tests=error; }; then
    continue
  fi
  failed+=("$preset")
done

if ((${#failed[@]} > 0)); then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
