// What the test of bad arguments knows about the exports: for each, one call that is good.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

#include "kqzapi.h"

namespace robustness {

constexpr size_t MAX_ARGUMENTS = 9;
using Values = std::array<uint64_t, MAX_ARGUMENTS>;

// A value that is known only once the bench is set up. The handles come first.
enum class Live {
  port,
  ethPort,
  pipe,
  ptpClock,
  ptpPort,
  remote,
  object,
  selector,
  channel,
  hwType
};

struct Argument {
  enum class Kind { deduced, number, live, count, text, pointer };

  Kind kind = Kind::deduced;
  uint32_t value = 1;  // Of a number or a count; for a pointer, how many elements there are.
  Live live = Live::port;
  const char* text = "robust";
  bool isLimit = false;              // A count above `value` must be refused or cut.
  bool isOptional = false;           // A null pointer or a dead handle may succeed.
  bool isTrusted = false;            // Nobody could check what it points at, so that is not spoilt.
  size_t size = 0;                   // Of an element; 0 when the parameter is no pointer.
  size_t countedBy = MAX_ARGUMENTS;  // The argument that tells how many elements there are.
  std::array<uint32_t, 8> words{};   // How each element begins; the rest is zero.
  size_t innerOffset = 0;            // Where the element holds a pointer,
  size_t innerSize = 0;              // and to how many bytes.

  constexpr bool isHandle() const { return kind == Kind::live && live < Live::selector; }
};

struct Export {
  const char* name;
  // Nothing from a function that answers no status.
  std::optional<QZstatus> (*call)(const Values& values);
  size_t arity;
  std::array<Argument, MAX_ARGUMENTS> arguments;
  QZstatus goodStatus = QZ_SUCCESS;

  constexpr Export answering(QZstatus status) const {
    Export copy = *this;
    copy.goodStatus = status;
    return copy;
  }
};

// What is open while a group's exports are called.
enum class Scene {
  nothing,
  storedSettings,
  remoteDevices,
  configObject,
  // From here on, each has a handle in the port table.
  portByMask,
  portByIndex,
  unfinishedPort,
  unfinishedStatusPort,
  statusPort,
  clock,
  network,
  inactiveNetwork,
  ptpClock,
  ptpPort,
  unfinishedQueue,
  queue,
};

struct Group {
  const char* name;
  std::span<const Export> exports;
  const char* family;  // Of full_bench.h.
  Scene scene = Scene::nothing;
  uint32_t bus = QZ_BUS_CAN;
  uint32_t version = QZ_INTERFACE_VERSION_4;
};

std::span<const Group> groups();

// Fills in what the table leaves to the parameter's type.
template <typename Parameter>
constexpr void deduce(Argument& argument) {
  using Kind = Argument::Kind;
  if constexpr (std::is_pointer_v<Parameter>) {
    using Element = std::remove_pointer_t<Parameter>;
    if (argument.size == 0) {
      argument.size = sizeof(std::conditional_t<std::is_void_v<Element>, char, Element>);
    }
    if (argument.kind == Kind::deduced) {
      argument.kind = std::is_same_v<Element, const char> ? Kind::text : Kind::pointer;
    }
  } else if (argument.kind == Kind::deduced) {
    argument.kind = Kind::number;
  }
}

template <typename Parameter>
Parameter fromValue(uint64_t value) {
  if constexpr (std::is_pointer_v<Parameter>) {
    return reinterpret_cast<Parameter>(value);  // NOLINT(performance-no-int-to-ptr)
  } else {
    return static_cast<Parameter>(value);
  }
}

template <auto FUNCTION, typename = decltype(FUNCTION)>
struct Signature;

template <auto FUNCTION, typename Result, typename... Parameters>
struct Signature<FUNCTION, Result (*)(Parameters...)> {
  static std::optional<QZstatus> call(const Values& values) {
    return [&]<size_t... I>(std::index_sequence<I...>)->std::optional<QZstatus> {
      if constexpr (std::is_same_v<Result, QZstatus>) {
        return FUNCTION(fromValue<Parameters>(values[I])...);
      } else {
        FUNCTION(fromValue<Parameters>(values[I])...);
        return std::nullopt;
      }
    }
    (std::index_sequence_for<Parameters...>{});
  }

  static constexpr Export describe(const char* name, std::array<Argument, MAX_ARGUMENTS> given) {
    size_t arity = 0;
    (deduce<Parameters>(given[arity++]), ...);
    return {name, call, arity, given};
  }
};

}  // namespace robustness
