#!/bin/bash
# Installs the Debian packages that are missing for the named jobs.
#   install-packages.sh native|asan|tsan|windows|install|lint|bench|fuzz ...
set -euo pipefail

wanted=(cmake ninja-build)
for job in "$@"; do
  case $job in
    # The benchmarks are built with the tests.
    native | asan | tsan) wanted+=(g++ libgtest-dev libbenchmark-dev) ;;
    windows) wanted+=(g++-mingw-w64-x86-64-posix wine wine64 googletest) ;;
    install) wanted+=(clang) ;;
    lint) wanted+=(clang-format clang-tidy) ;;
    bench) wanted+=(g++ libgtest-dev libbenchmark-dev) ;;
    fuzz) wanted+=(clang-14 libclang-rt-14-dev llvm-14) ;;
    *) echo "unknown job: $job" >&2 && exit 2 ;;
  esac
done

missing=()
for package in "${wanted[@]}"; do
  state=$(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null || true)
  [[ $state == installed ]] || missing+=("$package")
done
((${#missing[@]} > 0)) || exit 0

echo "Installing ${missing[*]}"
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=300)
((EUID == 0)) || apt=(sudo "${apt[@]}")
"${apt[@]}" update
"${apt[@]}" install --yes --no-install-recommends "${missing[@]}"
