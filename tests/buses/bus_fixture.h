// What the tests of the bus families share: a port on a device that accepts every request, and
// checks that are driven by tables.
#pragma once

#include <functional>
#include <initializer_list>

#include "tests/support/fixture.h"

namespace buses {

// A call of an export, with its text for the failure message. Made with CALL.
struct Call {
  const char* text;
  std::function<QZstatus()> run;
};
#define CALL(...) (::buses::Call{#__VA_ARGS__, [&]() -> QZstatus { return __VA_ARGS__; }})

// A call that succeeds and sends this one request. The size of `in` is the request's size.
struct Sent {
  Call call;
  uint32_t code;
  sim::Bytes in;
  uint32_t outSize = 0;
};

// A call that answers this status and sends nothing.
struct Refused {
  Call call;
  QZstatus status;
};

// Bytes that differ from their neighbours and are never zero, so that a shifted copy shows.
sim::Bytes pattern(size_t size);
// Consecutive 32-bit words.
sim::Bytes words(std::initializer_list<uint32_t> values);

// A caller's record that is filled with the pattern.
template <typename Record>
Record patterned() {
  return pattern(sizeof(Record)).get<Record>();
}

// A record of a version-4 queue: the pattern, with its length and its tag.
sim::Bytes queueRecord(uint32_t size, uint16_t tag);

class BusTest : public support::LibraryTest {
 protected:
  ~BusTest() override;  // Closes the port.

  // Adds the test's device. Its replies can be changed until the port is opened.
  sim::Device& plugIn(uint32_t busType, uint32_t channels = 2);
  // Each opens the driver and `port`, in place of an earlier one, and clears the record before
  // the port is built. The first asks for init access to all its channels.
  void openByMask(uint64_t accessMask, uint32_t interfaceVersion = 4);
  void openByIndex(std::initializer_list<uint32_t> channelIndexes, bool wantInitAccess = true);
  void closePort();

  sim::Channel& channel(uint32_t number) const { return device->channel(number); }

  // Each request must reach that channel and no other, and a driver's failure must be the answer.
  void expectSent(std::initializer_list<Sent> cases, uint32_t channelNumber = 0);
  // The same without the failure, for calls that answer it in a way of their own.
  void expectSentOnSuccess(std::initializer_list<Sent> cases, uint32_t channelNumber = 0);
  static void expectRefused(std::initializer_list<Refused> cases);

  // Queues the record across the end of the port's ring. `receive` must deliver `expected`, leave
  // the rest of the caller's event alone, and then find the queue empty.
  template <typename Event>
  void expectDeliveredAcrossWrap(QZstatus (*receive)(uint32_t, Event*), const sim::Bytes& record,
                                 const sim::Bytes& expected) {
    expectDelivered([&](void* event) { return receive(port, static_cast<Event*>(event)); },
                    sizeof(Event), record, expected);
  }

  sim::Device* device = nullptr;
  uint32_t port = QZ_INVALID_PORT_HANDLE;

 private:
  void prepareToOpen();
  void expectDelivered(const std::function<QZstatus(void*)>& receive, size_t eventSize,
                       const sim::Bytes& record, const sim::Bytes& expected);
};

}  // namespace buses
