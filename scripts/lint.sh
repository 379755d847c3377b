#!/bin/bash
# Checks the format of every source, or runs clang-tidy on the native build's sources.
#   lint.sh format
#   lint.sh tidy [FOLDER...]      by default src and sim
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh lint native
case ${1:-} in
  format)
    git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
    ;;
  tidy)
    folders=("${@:2}")
    ((${#folders[@]} > 0)) || folders=(src sim)
    # clang cannot read the precompiled headers of g++. Without them, it also sees a missing include.
    cmake --preset native -B build/tidy -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON --log-level=WARNING >/dev/null
    find "${folders[@]}" -name '*.cpp' -not -path '*/windows/*' -print0 |
      xargs -0 -n 1 -P "${JOBS:-$(nproc)}" clang-tidy -p build/tidy --quiet 2>&1 |
      sed '/ warnings\? generated\.$/d'
    ;;
  *) echo "usage: lint.sh format | tidy [FOLDER...]" >&2 && exit 2 ;;
esac
