# Writes OUTPUT, a C file that stands in for the import library of the .def file DEFINITIONS.
# Each export gets a slot {address, name}, which the loader of the tests fills, and a jump through
# it. The slot has the name under which dllimport looks for it.

file(STRINGS "${DEFINITIONS}" lines)
set(slots "")
set(names "")
set(jumps "")
set(number 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*(LIBRARY|EXPORTS)" OR NOT line MATCHES "^[ \t]*\"?([?A-Za-z_][^\" \t=;]*)")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  math(EXPR number "${number} + 1")
  string(APPEND slots ".globl \"__imp_${name}\"\n\"__imp_${name}\":\n"
    ".Lslot${number}: .quad 0, .Lname${number}\n")
  string(APPEND names ".Lname${number}: .asciz \"${name}\"\n")
  string(APPEND jumps ".globl \"${name}\"\n\"${name}\": jmp *.Lslot${number}(%rip)\n")
endforeach()

set(code ".data\n.balign 8\n.globl exportSlots\nexportSlots:\n${slots}.quad 0, 0\n${names}.text\n${jumps}")
string(REPLACE "\"" "\\\"" code "${code}")
string(REPLACE "\n" "\\n\"\n\"" code "${code}")
string(REPLACE "?" "\\?" code "${code}")
file(WRITE "${OUTPUT}" "__asm__(\n\"${code}\");\n")
