// The debugger output of the process.
#pragma once

namespace platform {

// Keeps the thread's last error, so that tracing never changes a status.
void writeDebugOutput(const char* line);

}  // namespace platform
