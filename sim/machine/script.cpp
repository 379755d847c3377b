/*
 * Decides where the machine departs from its normal behaviour. One shared Script holds the request
 * rules, a single countdown over steps, and a fault for each scripted Windows function. The
 * machine consults them through serveByScript, takeStep and enterCall. Asking moves the counters
 * on, so each event must be put to its function just once.
 */
#include "sim/machine/script.h"

namespace sim {
namespace {

struct StepFault {
  size_t stepsLeft = 0;
  bool opensOnly = false;
  uint32_t error = error::NONE;
  Node* unplugs = nullptr;
};

struct CallFault {
  uint32_t result;
  size_t toSkip;
  size_t toFail;
};

struct Script {
  std::vector<RequestRule> rules;
  StepFault stepFault;
  std::map<std::string, CallFault, std::less<>> callFaults;
};

void setStepFault(const StepFault& fault) {
  const Lock lock;
  shared<Script>().stepFault = fault;
}

}  // namespace

RequestRule& RequestRule::at(const DeviceObject& object) {
  object_ = &object;
  return *this;
}

RequestRule& RequestRule::at(const Node& node) {
  node_ = &node;
  return *this;
}

RequestRule& RequestRule::nth(size_t occurrence) {
  nth_ = occurrence;
  return *this;
}

void RequestRule::fail(uint32_t windowsError) {
  reply([windowsError](Request& request) { request.fail(windowsError); });
}

void RequestRule::reply(Handler handler) { add(std::move(handler), true); }

void RequestRule::rewrite(Handler handler) { add(std::move(handler), false); }

void RequestRule::add(Handler handler, bool replacesDriver) {
  const Lock lock;
  // The rule's copies share the handler, so that one which counts keeps its count.
  handler_ = [kept = std::make_shared<Handler>(std::move(handler))](Request& request) {
    if (*kept) (*kept)(request);
  };
  replacesDriver_ = replacesDriver;
  // Stores a copy, so at and nth must come before this call to have an effect.
  shared<Script>().rules.push_back(*this);
}

bool RequestRule::takes(const Request& request) {
  const DeviceObject& object = request.file.object();
  if (code_ != ANY_CODE && code_ != request.code) return false;
  if (object_ != nullptr && object_ != &object) return false;
  if (node_ != nullptr && node_ != &object.node()) return false;
  // Only requests that passed the filters above are counted. With nth_ at 2, seen_ goes 1, 2, 3
  // and the second request alone matches.
  return nth_ == 0 || ++seen_ == nth_;
}

void serveByScript(Request& request) {
  const Lock lock;
  // Copies, since a handler may change the script, or let another thread do so.
  Handler replacement;
  std::vector<Handler> rewrites;
  // The loop does not stop at a match: every rule has to see the request to keep its count, and a
  // later replacement overwrites an earlier one.
  for (RequestRule& rule : shared<Script>().rules) {
    if (!rule.takes(request)) continue;
    (rule.replacesDriver_ ? replacement : rewrites.emplace_back()) = rule.handler_;
  }
  if (replacement) {
    replacement(request);
  } else {
    request.file.object().serve(request);
  }
  // In the order of scripting, each seeing what the one before it left.
  for (const Handler& rewrite : rewrites) rewrite(request);
}

void failOpen(size_t nth, uint32_t windowsError) {
  setStepFault({.stepsLeft = nth, .opensOnly = true, .error = windowsError});
}

void failStep(size_t nth, uint32_t windowsError) {
  setStepFault({.stepsLeft = nth, .error = windowsError});
}

void unplugAtStep(size_t nth, Node& node) { setStepFault({.stepsLeft = nth, .unplugs = &node}); }

bool isStepFaultWaiting() {
  const Lock lock;
  return shared<Script>().stepFault.stepsLeft > 0;
}

uint32_t takeStep(Step step) {
  const Lock lock;
  StepFault& fault = shared<Script>().stepFault;
  if (fault.stepsLeft == 0 || (fault.opensOnly && step != Step::open)) return error::NONE;
  // From 2, the first step leaves 1 and passes, and the second reaches 0 and takes the fault. At 0
  // it is spent.
  if (--fault.stepsLeft > 0) return error::NONE;
  if (fault.unplugs != nullptr) fault.unplugs->unplug();
  // When only unplugging was scripted this is NONE, so the step goes on and meets the unplugged
  // device.
  return fault.error;
}

void failCalls(std::string_view function, uint32_t result, size_t count, size_t firstCall) {
  const Lock lock;
  // With firstCall 3 and count 2, calls 1 and 2 pass, 3 and 4 fail, and 5 passes. firstCall must
  // be at least 1. A new fault replaces the function's earlier one.
  shared<Script>().callFaults[std::string(function)] = {result, firstCall - 1, count};
}

uint32_t enterCall(std::string_view function, uint64_t argument) {
  const Lock lock;
  recordCall(function, argument);
  auto& faults = shared<Script>().callFaults;
  const auto found = faults.find(function);
  if (found == faults.end() || found->second.toFail == 0) return 0;
  CallFault& fault = found->second;
  if (fault.toSkip > 0) {
    --fault.toSkip;
    return 0;
  }
  --fault.toFail;
  return fault.result;
}

void clearScript() {
  const Lock lock;
  shared<Script>() = {};
}

}  // namespace sim
