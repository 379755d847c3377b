/*
 * Answers registry requests, each a block of fixed layout that carries the operation, the names
 * and the value, and takes the result in place. `carryOut` decodes the block and works on
 * sim::registry, with `read` for the operations that fetch a value. If it gives false, the status
 * word becomes 1, otherwise 0. The output must already hold the request's block when the handler
 * starts.
 */
#include "sim/drivers/information_device.h"

#include <algorithm>

#include "sim/drivers/codes.h"
#include "sim/machine/registry.h"

namespace sim {
namespace {

constexpr uint32_t ROOT_LOCAL_MACHINE = 1;
constexpr size_t VALUE = 1032;
constexpr size_t WIDE_TEXT = 1034;
constexpr size_t MAX_WIDE_UNITS = 255;

enum Operation : uint32_t {
  DELETE_VALUE = 3,
  KEY_EXISTS = 5,
  SUB_KEY_NAME = 6,
  DELETE_KEY = 7,
  WRITE_DWORD = 0x101,
  READ_DWORD = 0x102,
  WRITE_TEXT = 0x401,
  READ_BYTES = 0x402,
  WRITE_WIDE_TEXT = 0x501,
  READ_WIDE_TEXT = 0x502,
};

bool read(uint32_t operation, const std::optional<registry::Value>& value, Bytes& block) {
  if (!value) return false;
  const Bytes& data = value->data;
  if (operation == READ_DWORD) {
    if (value->type != registry::Type::dword) return false;
    block.setBytes(VALUE, data);
  } else if (operation == READ_BYTES) {
    if (data.size() > 255) return false;
    block.setBytes(VALUE, data).setU32(520, static_cast<uint32_t>(data.size()));
  } else {
    const size_t units = data.size() / 2;
    // The caller's room stands in the same word that takes the full length, so it must be read
    // first. A value of 20 bytes with room for 4 units copies 8 bytes and tells 10.
    const auto copied = std::min<size_t>({units, block.u16(VALUE), MAX_WIDE_UNITS});
    block.setU16(VALUE, static_cast<uint16_t>(units));
    block.setBytes(WIDE_TEXT, data.slice(0, 2 * copied));
  }
  return true;
}

bool carryOut(Bytes& block) {
  // 0x00010101 holds root 1 in bits 16 to 19 and operation 0x101 in the low 12 bits.
  if ((block.u32(4) >> 16 & 0xF) != ROOT_LOCAL_MACHINE) return false;
  const uint32_t operation = block.u32(4) & 0xFFF;
  // The fields adjoin: the name's 255 bytes end at 263, and the key's 769 at 1032, where the value
  // starts.
  const std::string name = block.text(8, 255);
  const std::string key = block.text(263, 769);

  switch (operation) {
    case DELETE_VALUE:
      return registry::deleteValue(key, name);
    case DELETE_KEY:
      return registry::deleteKey(key);
    case KEY_EXISTS:
      // A missing key is an answer, not a failure, so it is told in the value.
      block.setU32(VALUE, registry::keyExists(key) ? 0 : 1);
      return true;
    case SUB_KEY_NAME: {
      const std::vector<std::string> names = registry::subKeys(key);
      const uint32_t index = block.u32(VALUE);
      // An index past the last sub key also succeeds, with an empty name.
      block.setText(VALUE, index < names.size() ? names[index] : "");
      return true;
    }
    case WRITE_DWORD:
      registry::setDword(key, name, block.u32(VALUE));
      return true;
    case WRITE_TEXT:
      registry::setText(key, name, block.text(VALUE));
      return true;
    case WRITE_WIDE_TEXT:
      // 255 units from 1034 end at 1544, exactly the block's size.
      if (block.u16(VALUE) > MAX_WIDE_UNITS) return false;
      registry::setValue(
          key, name,
          {registry::Type::binary, block.slice(WIDE_TEXT, size_t{2} * block.u16(VALUE))});
      return true;
    case READ_DWORD:
    case READ_BYTES:
    case READ_WIDE_TEXT:
      return read(operation, registry::value(key, name), block);
    default:
      return false;
  }
}

struct InformationDevice : DeviceObject {
  InformationDevice() : DeviceObject("vavez0.info", make<Node>("ROOT\\INFORMATION\\0")) {
    addLink(name(), *this);
    serveRegistryRequests(*this);
  }
};

}  // namespace

DeviceObject& informationDevice() { return shared<InformationDevice>(); }

// An operation that fails is told in the block's status word; the request itself succeeds.
void serveRegistryRequests(DeviceObject& object) {
  object.on(code::REGISTRY, 1544, 1544, [](Request& request) {
    const bool done = carryOut(request.out);
    request.out.setU32(0, done ? 0 : 1);
  });
}

}  // namespace sim
