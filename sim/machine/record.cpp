/*
 * Keeps the log of the machine in one shared Record. The record functions append to it while
 * recording is on, and the readers hand out copies made under the lock, so a caller can go through
 * a result while other threads go on appending. Complaints stand beside the entries, out of reach
 * of both the recording switch and clearRecord.
 */
#include "sim/machine/record.h"

#include <algorithm>
#include <map>

#include "sim/machine/device_object.h"

namespace sim {
namespace {

struct Entries {
  std::vector<RecordedOpen> opens;
  std::vector<RecordedRequest> requests;
  std::map<std::string, std::vector<uint64_t>> calls;
  std::vector<std::string> traceLines;
};

struct Record {
  bool on = true;
  Entries entries;
  std::vector<std::string> complaints;
};

// The reference leads into the shared Record, so a caller must hold the lock for as long as it
// uses it.
Entries& entries() { return shared<Record>().entries; }
bool isRecording() { return shared<Record>().on; }

}  // namespace

std::vector<RecordedOpen> opens() {
  const Lock lock;
  return entries().opens;
}

std::vector<RecordedRequest> requests(uint32_t code) {
  const Lock lock;
  std::vector<RecordedRequest> found;
  for (const RecordedRequest& request : entries().requests) {
    if (code == ANY_CODE || request.code == code) found.push_back(request);
  }
  return found;
}

std::vector<RecordedRequest> requests(const DeviceObject& object, uint32_t code) {
  std::vector<RecordedRequest> found = requests(code);
  // Compares addresses, not paths, so requests sent through differently named handles to one
  // object all stay in.
  std::erase_if(found, [&](const RecordedRequest& request) { return request.object != &object; });
  return found;
}

RecordedRequest lastRequest(uint32_t code) {
  const std::vector<RecordedRequest> found = requests(code);
  if (found.empty()) halt("lastRequest: no such request was sent");
  return found.back();
}

std::vector<uint32_t> codesOf(const std::vector<RecordedRequest>& requests) {
  std::vector<uint32_t> codes(requests.size());
  std::ranges::transform(requests, codes.begin(), &RecordedRequest::code);
  return codes;
}

std::vector<uint64_t> callsOf(std::string_view function) {
  const Lock lock;
  // A function that was never called gets an empty list here, so asking for it is no error.
  return entries().calls[std::string(function)];
}

std::vector<std::string> traceLines() {
  const Lock lock;
  return entries().traceLines;
}

bool wasTraced(std::string_view partOfLine) {
  const Lock lock;
  return std::ranges::any_of(entries().traceLines, [&](const std::string& line) {
    return line.find(partOfLine) != std::string::npos;
  });
}

void clearRecord() {
  const Lock lock;
  // Replaces the entries alone: the switch stays as it was set.
  entries() = {};
}

void setRecording(bool on) {
  const Lock lock;
  shared<Record>().on = on;
}

void complain(std::string complaint) {
  const Lock lock;
  shared<Record>().complaints.push_back(std::move(complaint));
}

std::vector<std::string> takeComplaints() {
  const Lock lock;
  // Reading and emptying are one step under the lock, so a complaint from another thread cannot
  // fall between them.
  return std::exchange(shared<Record>().complaints, {});
}

void recordOpen(RecordedOpen open) {
  const Lock lock;
  if (isRecording()) entries().opens.push_back(std::move(open));
}

void recordRequest(const Request& request) {
  const Lock lock;
  // Checked before the entry is built, since building it copies the path and the input.
  if (!isRecording()) return;
  entries().requests.push_back({&request.file.object(), request.file.name(), request.code,
                                request.in, static_cast<uint32_t>(request.out.size()),
                                request.error});
}

void recordCall(std::string_view function, uint64_t argument) {
  const Lock lock;
  if (isRecording()) entries().calls[std::string(function)].push_back(argument);
}

void recordTraceLine(const char* line) {
  const Lock lock;
  if (isRecording()) entries().traceLines.emplace_back(line);
}

}  // namespace sim
