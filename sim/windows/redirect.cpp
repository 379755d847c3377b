#include "sim/windows/redirect.h"

#include <map>
#include <string>

#include "sim/machine/machine.h"

namespace sim {
namespace {

constexpr const wchar_t* LIBRARY_NAME = L"kqzapi64.dll";

// The loader's notification, which no header of MinGW declares.
constexpr ULONG MODULE_LOADED = 1;
struct ModuleNotification {
  ULONG flags;
  const void* fullName;
  const void* baseName;
  HMODULE module;
};
using NotificationCallback = void(CALLBACK*)(ULONG, const ModuleNotification*, void*);
using RegisterNotification = LONG(NTAPI*)(ULONG, NotificationCallback, void*, void**);

std::map<std::string, void*>& replacements() {
  static std::map<std::string, void*> byImport;
  return byImport;
}

template <class T>
T* inImage(HMODULE module, uint64_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

void overwrite(void** slot, void* function) {
  DWORD protection = 0;
  if (VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection) == FALSE) {
    halt("the import table cannot be written");
  }
  *slot = function;
  VirtualProtect(slot, sizeof *slot, protection, &protection);
}

void redirectImports(HMODULE module) {
  const auto headerOffset = static_cast<DWORD>(inImage<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
  const auto& directories =
      inImage<IMAGE_NT_HEADERS>(module, headerOffset)->OptionalHeader.DataDirectory;
  const DWORD imports = directories[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;

  for (auto* dll = inImage<IMAGE_IMPORT_DESCRIPTOR>(module, imports); dll->Name != 0; ++dll) {
    auto* slot = inImage<void*>(module, dll->FirstThunk);
    for (auto* name = inImage<uint64_t>(module, dll->OriginalFirstThunk); *name != 0;
         ++name, ++slot) {
      if (IMAGE_SNAP_BY_ORDINAL(*name)) continue;
      const auto* import = inImage<char>(module, *name + offsetof(IMAGE_IMPORT_BY_NAME, Name));
      if (replacements().contains(import)) overwrite(slot, replacements().at(import));
    }
  }
}

// Wine tells of a module when its imports are bound and its constructors have yet to run.
void CALLBACK onModule(ULONG reason, const ModuleNotification* notification, void* /*context*/) {
  if (reason == MODULE_LOADED && notification->module == GetModuleHandleW(LIBRARY_NAME)) {
    redirectImports(notification->module);
  }
}

}  // namespace

void Redirect::add(const char* import, void* replacement) {
  if (!replacements().emplace(import, replacement).second) {
    halt(std::string(import) + " is redirected twice");
  }
}

void attachToLibrary() {
  static void* registration = nullptr;
  if (registration != nullptr) return;
  const auto registerNotification = std::bit_cast<RegisterNotification>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "LdrRegisterDllNotification"));
  if (registerNotification(0, onModule, nullptr, &registration) != 0) {
    halt("the loader does not tell of new modules");
  }
  if (HMODULE loaded = GetModuleHandleW(LIBRARY_NAME)) redirectImports(loaded);
}

}  // namespace sim
