#include "core/export_frame.h"

#include <exception>

QZstatus exceptionToStatus() noexcept {
  try {
    throw;
  } catch (const std::exception& exception) {
    if (dbgAnyOn()) debugPrint("unhandled exception: %s\n", exception.what());
  } catch (...) {
    if (dbgAnyOn()) debugPrint("unhandled exception\n");
  }
  return QZ_ERR_INTERNAL_ERROR;
}
