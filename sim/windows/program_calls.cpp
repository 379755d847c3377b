// The DLL's calls for files and processes.
#include "sim/machine/programs.h"
#include "sim/machine/script.h"
#include "sim/windows/redirect.h"

namespace sim {
namespace {

DWORD WINAPI getFileAttributes(const char* path) {
  if (programs().areReal) return GetFileAttributesA(path);
  return fileAttributes(path).value_or(INVALID_FILE_ATTRIBUTES);
}

// An event can be waited for just as a process or a thread can.
HANDLE standInForProgram() {
  return CreateEventA(nullptr, TRUE, programs().exitCode != NEVER_ENDS, nullptr);
}

BOOL WINAPI createProcess(const char* application, char* commandLine,
                          SECURITY_ATTRIBUTES* processSecurity, SECURITY_ATTRIBUTES* threadSecurity,
                          BOOL inheritHandles, DWORD flags, void* environment,
                          const char* directory, STARTUPINFOA* startup,
                          PROCESS_INFORMATION* started) {
  if (const uint32_t fault = enterProgramStart(commandLine)) return failWith(fault, FALSE);
  if (!programs().areReal) {
    *started = {standInForProgram(), standInForProgram(), 0, 0};
  } else if (CreateProcessA(application, commandLine, processSecurity, threadSecurity,
                            inheritHandles, flags, environment, directory, startup,
                            started) == FALSE) {
    return FALSE;
  }
  trackHandle(std::bit_cast<Handle>(started->hProcess), HandleKind::process);
  trackHandle(std::bit_cast<Handle>(started->hThread), HandleKind::process);
  return TRUE;
}

BOOL WINAPI getExitCodeProcess(HANDLE process, DWORD* exitCode) {
  if (const uint32_t fault = enterCall("GetExitCodeProcess")) return failWith(fault, FALSE);
  if (programs().areReal) return GetExitCodeProcess(process, exitCode);
  *exitCode = programs().exitCode;
  return TRUE;
}

const Redirect REDIRECTS[] = {
    {"GetFileAttributesA", getFileAttributes},
    {"CreateProcessA", createProcess},
    {"GetExitCodeProcess", getExitCodeProcess},
};

}  // namespace
}  // namespace sim
