// Asking a list of channels or devices for the object that a path names.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct s_canio_channel;

// On its own, the answer "nothing found".
class KObjCoreResult {
 public:
  enum class Type : uint32_t { nothing = 1, channel = 2, remoteDevice = 3 };

  virtual ~KObjCoreResult() = default;
  virtual Type type() const { return Type::nothing; }
};

class KObjCoreCanioResult final : public KObjCoreResult {
 public:
  explicit KObjCoreCanioResult(s_canio_channel& channel) : channel_(channel) {}

  Type type() const override { return Type::channel; }
  s_canio_channel& channel() const { return channel_; }

 private:
  s_canio_channel& channel_;
};

class KObjCoreRemoteResult final : public KObjCoreResult {
 public:
  explicit KObjCoreRemoteResult(size_t position) : position_(position) {}

  Type type() const override { return Type::remoteDevice; }
  // In the list of remote devices.
  size_t position() const { return position_; }

 private:
  size_t position_;
};

using ObjCoreResultPtr = std::shared_ptr<KObjCoreResult>;

// The answer that names the channel, or nothing for a null one.
inline ObjCoreResultPtr channelResult(s_canio_channel* channel) {
  if (channel == nullptr) return std::make_shared<KObjCoreResult>();
  return std::make_shared<KObjCoreCanioResult>(*channel);
}

// One device of a path. The name is normalised; the type is 0 when the name is not a type's.
struct DevicePathLevel {
  uint32_t hwType;
  std::string name;
  uint32_t hwIndex;
};

class IObjCore {
 public:
  virtual ~IObjCore() = default;

  // `hwChannel` is NO_CHANNEL in the path of a whole device.
  virtual ObjCoreResultPtr findByDevicePath(std::span<const DevicePathLevel> levels,
                                            uint32_t hwChannel) = 0;
  virtual ObjCoreResultPtr findByArticleSerial(uint32_t hwType, const std::string& name,
                                               uint32_t article, uint32_t serial) = 0;
  virtual void refresh() = 0;
};
