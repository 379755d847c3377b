// Making the machine misbehave. Everything counts from 1, and from the moment it is scripted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/machine/device_object.h"
#include "sim/machine/record.h"

namespace sim {

// Picks requests, and ends with what happens to them:
//   when(0x800020F8).at(device.channel(1)).fail(error::NOT_READY);
//   when(0x8000209C).nth(2).rewrite([](Request& request) { request.out.setU32(68, 1); });
class RequestRule {
 public:
  explicit RequestRule(uint32_t code) : code_(code) {}

  [[nodiscard]] RequestRule& at(const DeviceObject& object);  // Such as one channel.
  [[nodiscard]] RequestRule& at(const Node& node);            // Any object of a device.
  [[nodiscard]] RequestRule& nth(size_t occurrence);          // That one alone, not all.

  // In place of the driver, which need not know the code. Of several rules the latest holds.
  void fail(uint32_t windowsError);
  void reply(Handler handler);
  // After the driver, whatever it answered.
  void rewrite(Handler handler);

 private:
  friend void serveByScript(Request& request);

  void add(Handler handler, bool replacesDriver);
  bool takes(const Request& request);

  uint32_t code_;
  const DeviceObject* object_ = nullptr;
  const Node* node_ = nullptr;
  size_t nth_ = 0;
  size_t seen_ = 0;
  Handler handler_;
  bool replacesDriver_ = false;
};

[[nodiscard]] inline RequestRule when(uint32_t code = ANY_CODE) { return RequestRule(code); }

// A step is an open or a request. One such fault waits at a time.
void failOpen(size_t nth, uint32_t windowsError);
void failStep(size_t nth, uint32_t windowsError);
void unplugAtStep(size_t nth, Node& node);  // Just before the step.
bool isStepFaultWaiting();                  // True after a sequence that had fewer steps.

// Fails calls of a Windows function, with a result of that function's own kind: "CreateEventA",
// "timeBeginPeriod", "CM_Disable_DevNode" and the other callers of enterCall.
void failCalls(std::string_view function, uint32_t result, size_t count = SIZE_MAX,
               size_t firstCall = 1);

void clearScript();

// The rest is for the machine itself, sim/native/ and sim/windows/.

// Records the call of a Windows function. Gives the result that it must fail with, or 0.
uint32_t enterCall(std::string_view function, uint64_t argument = 0);

enum class Step { open, request };
uint32_t takeStep(Step step);  // Gives the error that the step must fail with, or 0.
void serveByScript(Request& request);

}  // namespace sim
