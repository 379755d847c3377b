#include "sim/machine/io_manager.h"

#include <algorithm>

#include "sim/machine/device_object.h"
#include "sim/machine/record.h"
#include "sim/machine/script.h"
#include "sim/machine/text.h"

namespace sim {
namespace {

struct IoManager {
  std::map<std::string, DeviceObject*> links;
  std::map<std::string, DeviceObject*> instanceLinks;
  Bytes spareReply;  // Lent to each request in turn, so that requests allocate nothing.
};

struct Target {
  DeviceObject* object = nullptr;
  std::string instance;
};

bool isInstance(const std::string& name) {
  return name == "init" || name == "exclusive" ||
         (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos);
}

Target resolve(std::string_view path) {
  if (!path.starts_with(R"(\\.\)") && !path.starts_with(R"(\\?\)")) return {};
  const IoManager& manager = shared<IoManager>();
  const std::string link = lowerCase(path.substr(4));
  if (manager.links.contains(link)) return {manager.links.at(link), ""};

  const size_t dot = link.rfind('.');
  if (dot == std::string::npos) return {};
  const auto found = manager.instanceLinks.find(link.substr(0, dot));
  const std::string instance = link.substr(dot + 1);
  if (found == manager.instanceLinks.end() || !isInstance(instance)) return {};
  return {found->second, instance};
}

void answer(Request& request) {
  if (const uint32_t fault = takeStep(Step::request); fault != error::NONE) {
    request.fail(fault);
  } else if (!request.file.isAlive()) {
    request.fail(error::DEVICE_NOT_CONNECTED);
  } else {
    serveByScript(request);
  }
}

}  // namespace

void addLink(const std::string& link, DeviceObject& object) {
  const Lock lock;
  shared<IoManager>().links[lowerCase(link)] = &object;
}

void addInstanceLinks(const std::string& link, DeviceObject& object) {
  const Lock lock;
  shared<IoManager>().instanceLinks[lowerCase(link)] = &object;
}

OpenResult openDevice(const char* path, uint32_t flagsAndAttributes) {
  const Lock lock;
  uint32_t fault = takeStep(Step::open);
  const auto [object, instance] = resolve(path);
  if (fault == error::NONE) {
    fault = object != nullptr ? object->openError(instance) : error::FILE_NOT_FOUND;
  }
  recordOpen({path, flagsAndAttributes, fault});
  if (object == nullptr || fault != error::NONE) return {Handle::invalid, fault};
  return {addHandle(std::make_shared<File>(*object, path, instance)), error::NONE};
}

OpenResult openDevice(const char16_t* path, uint32_t flagsAndAttributes) {
  const Lock lock;
  return openDevice(toUtf8(path).c_str(), flagsAndAttributes);
}

ControlResult controlDevice(Handle device, uint32_t code, ByteView in, void* out,
                            uint32_t outSize) {
  const Lock lock;
  const std::shared_ptr<KernelObject> opened = findHandle(device);
  if (!opened || opened->kind() != HandleKind::device) return {true, error::INVALID_HANDLE, 0};
  if ((in.data() == nullptr && in.size() > 0) || (out == nullptr && outSize > 0)) {
    return {true, error::NO_ACCESS_TO_MEMORY, 0};
  }

  Bytes& spare = shared<IoManager>().spareReply;
  Bytes reply = std::move(spare);
  reply.resize(0).resize(outSize).setBytes(0, in.slice(0, std::min<size_t>(in.size(), outSize)));

  Request request{static_cast<File&>(*opened), code, in, reply, outSize};
  answer(request);
  recordRequest(request);  // Before the reply goes out: it may share its memory with `in`.

  std::copy_n(reply.data(), std::min<size_t>({request.returned, outSize, reply.size()}),
              static_cast<uint8_t*>(out));
  spare = std::move(reply);
  return {request.failed, request.error, request.returned};
}

}  // namespace sim
