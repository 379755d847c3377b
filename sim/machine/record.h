// What the library did, in order: opens, requests, other Windows calls and trace lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/bytes.h"

namespace sim {

class DeviceObject;
struct Request;

constexpr uint32_t ANY_CODE = 0;

struct RecordedOpen {
  std::string path;
  uint32_t flagsAndAttributes;
  uint32_t error;
};

struct RecordedRequest {
  const DeviceObject* object;
  std::string path;  // As the handle was opened.
  uint32_t code;
  Bytes in;
  uint32_t outSize;
  uint32_t error;
};

std::vector<RecordedOpen> opens();
std::vector<RecordedRequest> requests(uint32_t code = ANY_CODE);
std::vector<RecordedRequest> requests(const DeviceObject& object, uint32_t code = ANY_CODE);
RecordedRequest lastRequest(uint32_t code = ANY_CODE);  // Halts when there is none.
std::vector<uint32_t> codesOf(const std::vector<RecordedRequest>& requests);

// One argument for each call of a Windows function: the milliseconds of "Sleep", "timeBeginPeriod"
// and "timeEndPeriod", the flags of "CM_Disable_DevNode". See enterCall's callers for the rest.
std::vector<uint64_t> callsOf(std::string_view function);

// The debugger output.
std::vector<std::string> traceLines();
bool wasTraced(std::string_view partOfLine);

void clearRecord();
// On after a reset. Switch it off for benchmarks and long runs: requests then allocate nothing.
void setRecording(bool on);

// What no correct library does: a request of the wrong size, a handle used after its close.
// Complaints are always kept, until they are taken. The test fixture fails on any that are left.
void complain(std::string complaint);
std::vector<std::string> takeComplaints();

// The rest is for the machine itself.

void recordOpen(RecordedOpen open);
void recordRequest(const Request& request);
void recordCall(std::string_view function, uint64_t argument);
void recordTraceLine(const char* line);

}  // namespace sim
