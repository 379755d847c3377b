// The library's own record in a configuration object.

#include "config/objects/builders.h"
#include "core/version.h"

void kcanBuildDllConfig(KDriverConfigurationPublicT1& object) {
  DllWrapper wrapper;
  wrapper.record = {.version = LIBRARY_VERSION, .linkTime = kcanGetDllBuildTime()};
  object.dll().set(wrapper);
}
