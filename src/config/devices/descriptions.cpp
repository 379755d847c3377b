// The short texts that users attach to hardware channels and segments.
#include "core/export_frame.h"
#include "core/hardware_types.h"
#include "core/registry/registry.h"
#include "kqzapi/device_services.h"

namespace {

// The limit is inclusive: 64 is accepted, 65 is refused.
constexpr uint32_t LAST_DESCRIBED_CHANNEL = 64;

// Carries the three numbers and the kind as one argument, so that a single getter and a single
// setter serve both channels and segments.
struct Described {
  enum class Kind { channel, segment };

  Kind kind;
  uint32_t hwType;
  uint32_t hwIndex;
  uint32_t hwChannel;
};

// Stored names have a signed index for channels, and an unsigned one for segments.
std::string valueNameOf(const Described& subject) {
  // Type 1, index 0, channel 2 give "hwChannel_000100000002" or "hwSegment_000100000002". An index
  // of 0xFFFFFFFF becomes "-001" in the first form and "4294967295" in the second, so changing a
  // format would lose the texts already stored.
  const auto& [kind, hwType, hwIndex, hwChannel] = subject;
  return kind == Described::Kind::channel
             ? stringPrintf("hwChannel_%04d%04d%04d", hwType, hwIndex, hwChannel)
             : stringPrintf("hwSegment_%04u%04u%04u", hwType, hwIndex, hwChannel);
}

// A null text passes only with a length of zero. In the setter that pair asks for the stored text
// to be deleted.
bool argumentsAreValid(const Described& subject, const QZwchar* text, uint32_t length) {
  return (text != nullptr || length == 0) && length <= QZ_MAX_DESCRIPTION_LENGTH &&
         subject.hwType <= LAST_HW_TYPE && subject.hwChannel <= LAST_DESCRIBED_CHANNEL;
}

QZstatus kcanGetHwDescription(const Described& subject, QZwchar* text, uint32_t* length) {
  // The null test comes first because the second test already reads *length.
  if (length == nullptr || !argumentsAreValid(subject, text, *length))
    return QZ_ERR_WRONG_PARAMETER;
  // Kept aside because readDescription receives the same pointer and may replace the capacity with
  // the length of the stored text.
  const uint32_t capacity = *length;
  if (!KCanioRegistry().readDescription(valueNameOf(subject).c_str(), text, length))
    return QZ_ERROR;
  // With room for 10 and a stored length of 25, the caller gets QZ_ERR_INSUFFICIENT_BUFFER and
  // finds 25 in *length, enough to try again with a larger buffer.
  return *length <= capacity ? QZ_SUCCESS : QZ_ERR_INSUFFICIENT_BUFFER;
}

QZstatus kcanSetHwDescription(const Described& subject, const QZwchar* text, uint32_t length) {
  if (!argumentsAreValid(subject, text, length)) return QZ_ERR_WRONG_PARAMETER;
  const std::string name = valueNameOf(subject);
  KCanioRegistry registry;
  // A length of zero deletes the value instead of storing an empty text. The area has to be
  // selected first, and if that fails the deletion is not attempted.
  const bool done = length != 0
                        ? registry.writeDescription(name.c_str(), text, length)
                        : registry.selectArea(RegistryArea::description, nullptr, name.c_str()) &&
                              registry.driverDeleteValue(name.c_str());
  return done ? QZ_SUCCESS : QZ_ERROR;
}

}  // namespace

QZstatus qzGetHwChannelDescription(uint32_t hwType, uint32_t hwIndex, uint32_t hwChannel,
                                   QZwchar* text, uint32_t* length) {
  const ApiLock lock;
  // The kind is all that separates this call from its segment twin; it decides the prefix of the
  // stored name.
  const Described channel{Described::Kind::channel, hwType, hwIndex, hwChannel};
  return callGuarded(kcanGetHwDescription, channel, text, length);
}

QZstatus qzGetHwSegmentDescription(uint32_t hwType, uint32_t hwIndex, uint32_t hwChannel,
                                   QZwchar* text, uint32_t* length) {
  const ApiLock lock;
  const Described segment{Described::Kind::segment, hwType, hwIndex, hwChannel};
  return callGuarded(kcanGetHwDescription, segment, text, length);
}

QZstatus qzSetHwChannelDescription(uint32_t hwType, uint32_t hwIndex, uint32_t hwChannel,
                                   const QZwchar* text, uint32_t length) {
  const ApiLock lock;
  const Described channel{Described::Kind::channel, hwType, hwIndex, hwChannel};
  return callGuarded(kcanSetHwDescription, channel, text, length);
}

QZstatus qzSetHwSegmentDescription(uint32_t hwType, uint32_t hwIndex, uint32_t hwChannel,
                                   const QZwchar* text, uint32_t length) {
  const ApiLock lock;
  const Described segment{Described::Kind::segment, hwType, hwIndex, hwChannel};
  return callGuarded(kcanSetHwDescription, segment, text, length);
}
