#!/bin/bash
# Checks that the DLL imports Windows' own DLLs only, and exports exactly what its .def file lists.
#   check-dll.sh OBJDUMP DLL DEF
set -euo pipefail
export LC_ALL=C

headers=$("$1" --private-headers "$2")

windows='advapi32|cfgmgr32|iphlpapi|kernel32|msvcrt|setupapi|winmm|ws2_32'
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
if grep --invert-match --ignore-case --line-regexp -E "($windows)\.dll" <<<"$imports"; then
  echo "The DLL imports the above, which Windows does not bring." >&2
  exit 1
fi

listed=$(sed -E 's/;.*//; /^\s*(LIBRARY|EXPORTS|$)/d; s/^\s*"?([^"= ]+).*/\1/' "$3" | sort)
exported=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *[0-9]*\] //p' <<<"$headers" | sort)
diff --unified=0 --label listed --label exported <(echo "$listed") <(echo "$exported")

echo "$(wc -l <<<"$exported") exports; imports" $imports
