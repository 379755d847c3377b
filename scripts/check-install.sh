#!/bin/bash
# Installs the library into build/install, and uses it from there as an application would.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh windows install
prefix=$PWD/build/install
application=build/installed-example
rm -rf "$prefix" "$application"

cmake --preset windows --log-level=WARNING >/dev/null
cmake --build --preset windows --target kqzapi64
cmake --install build/windows --prefix "$prefix" >/dev/null

echo "== The version resource"
x86_64-w64-mingw32-windres -J coff -i "$prefix/bin/kqzapi64.dll" -O rc | grep 'FILEVERSION 25, 20, 14'

echo "== The header, for Microsoft's ABI"
msvc=(clang --target=x86_64-pc-windows-msvc -ffreestanding -Wall -Wextra -pedantic -Werror
  -I "$prefix/include" -include kqzapi.h)
"${msvc[@]}" -fsyntax-only -x c -std=c99 /dev/null
# A C++ program that names every export must ask the linker for exactly the exported names.
exports=$(sed -E 's/;.*//; /^(LIBRARY|EXPORTS|$)/d; s/^"?([^"= ]+).*/\1/' "$prefix/lib/kqzapi64.def")
sed -E 's/^\??(\w+).*/auto* use_\1 = \&\1;/' <<<"$exports" |
  "${msvc[@]}" -x c++ -std=c++11 -S -o - - | sed -nE 's/^\s*\.quad\s+"?([^"]+)"?$/\1/p' |
  diff <(echo "$exports") -
echo "C99 and C++11; all $(wc -l <<<"$exports") exports are declared"

echo "== An application, under Wine, without devices"
cmake -S examples/installed -B "$application" -G Ninja --log-level=WARNING \
  --toolchain "$PWD/cmake/mingw-w64.cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$application"
cp "$prefix/bin/kqzapi64.dll" "$application"
trap 'scripts/wine.sh build/windows/wine --stop' EXIT
scripts/wine.sh build/windows/wine "$application/list_channels.exe"
