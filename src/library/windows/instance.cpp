// The DLL's one library. It stands apart from DllMain, away from the macros of <windows.h>.
#include "library/library.h"

namespace {

Library library;

}  // namespace
