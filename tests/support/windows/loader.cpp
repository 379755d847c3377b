#include "tests/support/loader.h"

#include <windows.h>

#include <string>

#include "sim/machine/machine.h"

// Made from the .def file by cmake/export_slots.cmake. The last one has no name.
struct ExportSlot {
  FARPROC address;
  const char* name;
};
extern "C" ExportSlot exportSlots[];

namespace support {
namespace {

constexpr const char* LIBRARY_NAME = "kqzapi64.dll";

HMODULE library = nullptr;

INT_PTR WINAPI haltAsUnloaded() { sim::halt("an export was called while the DLL was unloaded"); }

}  // namespace

void loadLibrary() {
  if (library != nullptr) return;
  library = LoadLibraryA(LIBRARY_NAME);
  if (library == nullptr) sim::halt("the DLL did not load: " + std::to_string(GetLastError()));
  for (ExportSlot* slot = exportSlots; slot->name != nullptr; ++slot) {
    slot->address = GetProcAddress(library, slot->name);
    if (slot->address == nullptr) sim::halt(std::string("the DLL lacks ") + slot->name);
  }
}

void unloadLibrary() {
  if (library == nullptr) return;
  for (ExportSlot* slot = exportSlots; slot->name != nullptr; ++slot)
    slot->address = haltAsUnloaded;
  FreeLibrary(library);
  library = nullptr;
  if (GetModuleHandleA(LIBRARY_NAME) != nullptr) sim::halt("the DLL stayed loaded");
}

bool isLibraryLoaded() { return library != nullptr; }

}  // namespace support
