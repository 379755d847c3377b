// Loading and unloading the library: the real DLL under Wine, a Library object natively.
// Call sim::reset() before the first load. No export may be called while the library is unloaded.
#pragma once

namespace support {

void loadLibrary();
void unloadLibrary();
bool isLibraryLoaded();

}  // namespace support
