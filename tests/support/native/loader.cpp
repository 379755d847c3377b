#include "tests/support/loader.h"

#include <memory>

#include "library/library.h"

namespace support {
namespace {

std::unique_ptr<Library> library;

}  // namespace

void loadLibrary() {
  if (!library) library = std::make_unique<Library>();
}

void unloadLibrary() { library.reset(); }

bool isLibraryLoaded() { return library != nullptr; }

}  // namespace support
