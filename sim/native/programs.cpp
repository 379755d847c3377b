// Files and processes.
#include "sim/machine/programs.h"

#include "platform/process.h"
#include "sim/machine/script.h"
#include "sim/native/host.h"

namespace platform {

std::optional<uint32_t> fileAttributes(const char* path) { return sim::fileAttributes(path); }

UniqueHandle startProcess(char* commandLine) {
  const sim::Lock lock;
  if (const uint32_t fault = sim::enterProgramStart(commandLine)) {
    sim::setLastError(fault);
    return UniqueHandle(Handle::none);
  }
  const auto process = std::make_shared<sim::Waitable>(sim::HandleKind::process);
  process->setSignalled(sim::programs().exitCode != sim::NEVER_ENDS);
  return UniqueHandle(sim::addHandle(process));
}

std::optional<uint32_t> exitCodeOf(Handle process) {
  const sim::Lock lock;
  if (sim::enterCall("GetExitCodeProcess") != 0 || !sim::findHandle(process)) return std::nullopt;
  return sim::programs().exitCode;
}

}  // namespace platform
