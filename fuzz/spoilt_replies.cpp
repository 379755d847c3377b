// Replies have up to 20 KB, and random ones fail the first check. So the simulated drivers answer
// as always, and an input is a list of injuries to their replies.

#include <algorithm>
#include <array>

#include "fuzz/harness.h"

namespace fuzz {
namespace {

enum class Harm : uint8_t { word, smallWord, byte, bit, fill, copy, length, failure, count };

// Ten bytes of the input.
struct Injury {
  uint8_t code;        // Picks one of the control codes of the sound run, or all codes.
  uint8_t occurrence;  // Picks one of the first requests with that code, or all of them.
  uint8_t harm;
  uint8_t aim;  // Odd: `place` counts only the words in use, and their neighbours.
  uint16_t place;
  std::array<uint8_t, 4> value;
};

constexpr uint32_t ERRORS[] = {1, 2, 5, 21, 50, 87, 122, 170, 234, 1104, 1167, 1168};

// Those of the sound run, in the order of their first use.
std::vector<uint32_t> knownCodes;

size_t offsetOf(const Injury& injury, const sim::Bytes& reply) {
  const size_t words = reply.size() / 4;
  std::vector<size_t> used;
  for (size_t word = 0; injury.aim % 2 != 0 && word < words; ++word) {
    if (std::memcmp(reply.data() + 4 * word, "\0\0\0", 4) != 0) used.push_back(word);
  }
  if (used.empty()) return 4 * (injury.place % words);
  constexpr size_t STEPS[] = {0, 0, 0, 1, 2, 3, SIZE_MAX, SIZE_MAX - 1};
  return 4 * ((used[injury.place % used.size()] + STEPS[injury.aim / 2 % 8]) % words);
}

void inflict(const Injury& injury, sim::Request& request) {
  const auto harm = static_cast<Harm>(injury.harm % static_cast<uint8_t>(Harm::count));
  const uint32_t value = sim::Bytes::of(injury.value).u32(0);
  if (harm == Harm::failure) return request.fail(ERRORS[value % std::size(ERRORS)]);
  // Nobody can check the address of a ring.
  if (request.code == sim::code::MAP_QUEUE || request.out.size() < 4) return;

  sim::Bytes& reply = request.out;
  const size_t offset = offsetOf(injury, reply);
  const size_t rest = reply.size() - offset;
  switch (harm) {
    case Harm::word:
      reply.setU32(offset, value);
      break;
    case Harm::smallWord:
      reply.setU32(offset, uint32_t{injury.value[0]} - 1);
      break;
    case Harm::byte:
      reply.setU8(offset + injury.value[1] % 4U, injury.value[0]);
      break;
    case Harm::bit:
      reply.setU32(offset, reply.u32(offset) ^ 1U << value % 32);
      break;
    case Harm::fill:  // Takes the terminators from texts.
      std::fill_n(reply.data() + offset, std::min(rest, size_t{4} << injury.value[1] % 14),
                  injury.value[0]);
      break;
    case Harm::copy: {  // Makes names and ids occur twice.
      const size_t from = size_t{4} * (value >> 16) % reply.size();
      const size_t length = std::min({rest, reply.size() - from, size_t{4} * injury.value[0]});
      std::memmove(reply.data() + offset, reply.data() + from, length);
      break;
    }
    default:
      request.returned = injury.value[0] % 4 == 0 ? value : static_cast<uint32_t>(offset);
  }
}

}  // namespace

void spoilReplies(Input& input) {
  static bool isFirstRun = true;
  if (std::exchange(isFirstRun, false)) {
    return sim::when().rewrite([](const sim::Request& request) {
      if (std::ranges::count(knownCodes, request.code) == 0) knownCodes.push_back(request.code);
    });
  }

  for (Injury injury{}; input.ConsumeData(&injury, sizeof injury) == sizeof injury;) {
    const size_t pick = injury.code % (knownCodes.size() + 1);
    const bool isAnyCode = pick == knownCodes.size();
    const size_t nth = isAnyCode                 ? injury.occurrence
                       : injury.occurrence < 128 ? 0
                                                 : injury.occurrence % 16;
    sim::when(isAnyCode ? sim::ANY_CODE : knownCodes[pick])
        .nth(nth)
        .rewrite([injury](sim::Request& request) { inflict(injury, request); });
  }
}

void useSpoiltDrivers(Input& input, std::initializer_list<void (*)()> uses) {
  unsigned leftOut = input.ConsumeIntegral<uint8_t>();
  spoilReplies(input);
  if (!SOUND(qzOpenDriver())) return;
  for (const auto use : uses) {
    if (leftOut % 2 == 0) use();
    leftOut /= 2;
  }
  qzCloseDriver();
}

}  // namespace fuzz
