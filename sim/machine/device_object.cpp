#include "sim/machine/device_object.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

#include "sim/machine/record.h"

namespace sim {
namespace {

bool fits(size_t size, uint32_t expected) { return expected == ANY_SIZE || size == expected; }

}  // namespace

File::File(DeviceObject& object, std::string path, std::string instance)
    : KernelObject(HandleKind::device),
      object_(&object),
      path_(std::move(path)),
      instance_(std::move(instance)),
      departuresAtOpen_(object.node().departures()) {
  object.files_.push_back(this);
}

bool File::isAlive() const {
  const Lock lock;
  return !closed_ && object_->node().departures() == departuresAtOpen_;
}

void File::moveTo(DeviceObject& object, std::string instance) {
  const Lock lock;
  std::erase(object_->files_, this);
  object_ = &object;
  instance_ = std::move(instance);
  departuresAtOpen_ = object.node().departures();
  object.files_.push_back(this);
}

void File::close() {
  const Lock lock;
  for (const auto& handler : object_->closeHandlers_) handler(*this);
  closed_ = true;
  std::erase(object_->files_, this);
  states_.clear();
}

void Request::fail(uint32_t windowsError) {
  failed = true;
  error = windowsError;
  returned = 0;
}

void Request::refuseSize() {
  std::array<char, 16> hex{};
  std::snprintf(hex.data(), hex.size(), "0x%08X", code);
  complain(file.object().name() + " refused request " + hex.data() + " with " +
           std::to_string(in.size()) + " bytes in and " + std::to_string(out.size()) + " out");
  fail(error::INVALID_USER_BUFFER);
}

void DeviceObject::on(uint32_t code, uint32_t inSize, uint32_t outSize, Handler handler) {
  const Lock lock;
  services_[code] = std::make_shared<Service>(Service{inSize, outSize, std::move(handler)});
}

void DeviceObject::after(uint32_t code, Handler handler) {
  const Lock lock;
  if (!services_.contains(code)) halt(name_ + " does not serve the code that after() extends");
  const std::shared_ptr<const Service> first = services_[code];
  on(code, first->inSize, first->outSize, [first, next = std::move(handler)](Request& request) {
    if (first->handler) first->handler(request);
    if (!request.failed) next(request);
  });
}

void DeviceObject::onOthers(Handler handler) {
  const Lock lock;
  otherService_ = std::make_shared<Service>(Service{ANY_SIZE, ANY_SIZE, std::move(handler)});
}

void DeviceObject::onClose(std::function<void(File&)> handler) {
  const Lock lock;
  closeHandlers_.push_back(std::move(handler));
}

void DeviceObject::holdInstance(const std::string& instance) {
  const Lock lock;
  heldByOthers_.insert(instance);
}

void DeviceObject::releaseInstance(const std::string& instance) {
  const Lock lock;
  heldByOthers_.erase(instance);
}

bool DeviceObject::isHeld(const std::string& instance) const {
  const Lock lock;
  return heldByOthers_.contains(instance) || std::ranges::any_of(files_, [&](const File* file) {
           return file->instance() == instance && file->isAlive();
         });
}

void DeviceObject::refuseOpens(uint32_t windowsError) {
  const Lock lock;
  openError_ = windowsError;
}

std::vector<File*> DeviceObject::files() const {
  const Lock lock;
  std::vector<File*> alive;
  std::ranges::copy_if(files_, std::back_inserter(alive), &File::isAlive);
  return alive;
}

uint32_t DeviceObject::openError(const std::string& instance) const {
  const Lock lock;
  if (!node_.isPresent()) return error::FILE_NOT_FOUND;
  if (!instance.empty() && isHeld(instance)) return error::ACCESS_DENIED;
  return openError_;
}

void DeviceObject::serve(Request& request) const {
  const Lock lock;
  const auto found = services_.find(request.code);
  const auto service = found != services_.end() ? found->second : otherService_;
  if (!service) {
    request.fail(error::INVALID_FUNCTION);
  } else if (!fits(request.in.size(), service->inSize) ||
             !fits(request.out.size(), service->outSize)) {
    request.refuseSize();
  } else if (service->handler) {
    service->handler(request);
  }
}

}  // namespace sim
