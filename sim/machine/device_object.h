// Device objects: what a driver offers to be opened, and how it answers requests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sim/bytes.h"
#include "sim/machine/device_tree.h"
#include "sim/machine/errors.h"
#include "sim/machine/handles.h"
#include "sim/machine/machine.h"

namespace sim {

// One open handle to a device object.
class File : public KernelObject {
 public:
  File(DeviceObject& object, std::string path, std::string instance);

  DeviceObject& object() const { return *object_; }
  const std::string& instance() const { return instance_; }  // "init", "exclusive", "2", ... or "".
  bool hasInitAccess() const { return instance_ == "init" || instance_ == "exclusive"; }
  bool isAlive() const;  // Neither closed, nor has its device been away since the open.

  // Makes this a handle to another object, as a request for access through an interface does.
  void moveTo(DeviceObject& object, std::string instance);

  // What a driver keeps for this handle: one T, built at first use and destroyed at the close.
  template <class T>
  T& state() {
    static char key = 0;
    const Lock lock;
    std::shared_ptr<void>& slot = states_[&key];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  std::string name() const override { return path_; }
  void close() override;

 private:
  DeviceObject* object_;
  std::string path_;
  std::string instance_;
  uint32_t departuresAtOpen_;
  bool closed_ = false;
  std::map<const void*, std::shared_ptr<void>> states_;
};

// One control-code request. It succeeds with the whole of `out` unless its handler says otherwise.
struct Request {
  File& file;
  uint32_t code;
  ByteView in;
  Bytes& out;         // Starts as a copy of `in`, cut or zero-filled to the caller's reply size.
  uint32_t returned;  // The count that the caller is told; that much of `out` reaches it.
  bool failed = false;
  uint32_t error = error::NONE;

  // Fails without a reply. To fail with one, set `returned` afterwards.
  void fail(uint32_t windowsError);
  // Fails as a request of the wrong size, and raises a complaint.
  void refuseSize();
};

using Handler = std::function<void(Request&)>;

constexpr uint32_t ANY_SIZE = UINT32_MAX;  // The handler checks the size itself.

// Build it, or a class derived from it, with make<>(), and give it a link or an interface.
class DeviceObject {
 public:
  DeviceObject(std::string name, Node& node) : name_(std::move(name)), node_(node) {}
  DeviceObject(const DeviceObject&) = delete;
  DeviceObject& operator=(const DeviceObject&) = delete;
  virtual ~DeviceObject() = default;

  const std::string& name() const { return name_; }
  Node& node() const { return node_; }

  // Serves a control code from now on, and refuses other sizes. Without a handler the request just
  // succeeds, and its reply is its own block.
  void on(uint32_t code, uint32_t inSize, uint32_t outSize, Handler handler = {});
  // Adds a step to a code that is served already. It runs when the request has succeeded so far.
  void after(uint32_t code, Handler handler);
  // Serves every other code, which otherwise fails with INVALID_FUNCTION. Without a handler all
  // succeed: enough for requests that a test only looks up in the record.
  void onOthers(Handler handler = {});
  // Runs when a handle is closed, before its state goes.
  void onClose(std::function<void(File&)> handler);

  // Another process holds, or lets go of, an access instance: "init", "exclusive", "2", ...
  void holdInstance(const std::string& instance);
  void releaseInstance(const std::string& instance);
  bool isHeld(const std::string& instance) const;
  // Every open fails with this error; error::NONE ends that.
  void refuseOpens(uint32_t windowsError);

  // The handles that are alive, oldest first.
  std::vector<File*> files() const;

  // For the I/O manager: why an open would fail, and the driver's answer to a request.
  uint32_t openError(const std::string& instance) const;
  void serve(Request& request) const;

 private:
  friend class File;

  struct Service {
    uint32_t inSize;
    uint32_t outSize;
    Handler handler;
  };

  std::string name_;
  Node& node_;
  // Shared, so that a running handler survives being replaced.
  std::map<uint32_t, std::shared_ptr<const Service>> services_;
  std::shared_ptr<const Service> otherService_;
  std::vector<std::function<void(File&)>> closeHandlers_;
  std::set<std::string> heldByOthers_;
  uint32_t openError_ = error::NONE;
  std::vector<File*> files_;
};

// \\.\<link> opens the object, any number of times. Links ignore case.
void addLink(const std::string& link, DeviceObject& object);
// \\.\<link>.init, .exclusive and .<number> open the object, each for one holder at a time.
void addInstanceLinks(const std::string& link, DeviceObject& object);

}  // namespace sim
