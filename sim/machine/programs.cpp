/*
 * Answers file lookups from a scripted map and logs the command line of a program start before the
 * script is asked, so that a refused start is recorded too.
 */
#include "sim/machine/programs.h"

#include "sim/machine/machine.h"
#include "sim/machine/script.h"

namespace sim {

Programs& programs() { return shared<Programs>(); }

std::optional<uint32_t> fileAttributes(const char* path) {
  const Lock lock;
  const auto found = programs().files.find(path);
  if (found == programs().files.end()) return std::nullopt;
  return found->second;
}

uint32_t enterProgramStart(const char* commandLine) {
  const Lock lock;
  programs().commandLines.emplace_back(commandLine);
  return enterCall("CreateProcessA");
}

}  // namespace sim
