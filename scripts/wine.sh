#!/bin/bash
# Runs a Windows program in a Wine prefix of its own, which is made on first use.
#   wine.sh PREFIX PROGRAM [ARGUMENT...]
#   wine.sh PREFIX --stop                  ends the processes of that prefix
set -euo pipefail

WINEPREFIX=$(realpath -m "$1")
shift
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
# Nothing may ask for a download, a display or a debugger.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe="

if [[ $1 == --stop ]]; then
  if [[ -d $WINEPREFIX ]]; then
    wineserver --kill || true # It fails when there was nothing to end.
    wineserver --wait
  fi
  exit
fi

# Wine's background processes start here, cut off from our output: CTest would wait for them to
# close it. They stay for some seconds after the last program, for the next one to use.
mkdir -p "$WINEPREFIX"
flock --close "$WINEPREFIX.lock" \
  sh -c 'if wineserver -p20; then wineboot; fi' </dev/null >/dev/null 2>&1

exec wine "$@"
