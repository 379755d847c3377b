#include "config/objects/sha256.h"

#include <algorithm>
#include <bit>

namespace {

using State = std::array<uint32_t, 8>;

constexpr State INITIAL_STATE_256 = {0x6A09E667, 0xBB67AE85, 0x3C6EF372, 0xA54FF53A,
                                     0x510E527F, 0x9B05688C, 0x1F83D9AB, 0x5BE0CD19};
constexpr State INITIAL_STATE_224 = {0xC1059ED8, 0x367CD507, 0x3070DD17, 0xF70E5939,
                                     0xFFC00B31, 0x68581511, 0x64F98FA7, 0xBEFA4FA4};

constexpr size_t ROUNDS = 64;
constexpr std::array<uint32_t, ROUNDS> ROUND_CONSTANTS = {
    0x428A2F98, 0x71374491, 0xB5C0FBCF, 0xE9B5DBA5, 0x3956C25B, 0x59F111F1, 0x923F82A4, 0xAB1C5ED5,
    0xD807AA98, 0x12835B01, 0x243185BE, 0x550C7DC3, 0x72BE5D74, 0x80DEB1FE, 0x9BDC06A7, 0xC19BF174,
    0xE49B69C1, 0xEFBE4786, 0x0FC19DC6, 0x240CA1CC, 0x2DE92C6F, 0x4A7484AA, 0x5CB0A9DC, 0x76F988DA,
    0x983E5152, 0xA831C66D, 0xB00327C8, 0xBF597FC7, 0xC6E00BF3, 0xD5A79147, 0x06CA6351, 0x14292967,
    0x27B70A85, 0x2E1B2138, 0x4D2C6DFC, 0x53380D13, 0x650A7354, 0x766A0ABB, 0x81C2C92E, 0x92722C85,
    0xA2BFE8A1, 0xA81A664B, 0xC24B8B70, 0xC76C51A3, 0xD192E819, 0xD6990624, 0xF40E3585, 0x106AA070,
    0x19A4C116, 0x1E376C08, 0x2748774C, 0x34B0BCB5, 0x391C0CB3, 0x4ED8AA4A, 0x5B9CCA4F, 0x682E6FF3,
    0x748F82EE, 0x78A5636F, 0x84C87814, 0x8CC70208, 0x90BEFFFA, 0xA4506CEB, 0xBEF9A3F7, 0xC67178F2};

uint32_t loadBigEndian(std::span<const std::byte> bytes) {
  uint32_t value = 0;
  for (const std::byte byte : bytes) value = value << 8 | std::to_integer<uint32_t>(byte);
  return value;
}

void storeBigEndian(uint64_t value, std::span<std::byte> bytes) {
  for (size_t i = bytes.size(); i-- > 0; value >>= 8) bytes[i] = static_cast<std::byte>(value);
}

std::array<uint32_t, ROUNDS> messageSchedule(std::span<const std::byte, SHA256_BLOCK_SIZE> block) {
  std::array<uint32_t, ROUNDS> w{};
  for (size_t t = 0; t < 16; ++t) w[t] = loadBigEndian(block.subspan(4 * t, 4));
  for (size_t t = 16; t < ROUNDS; ++t) {
    const uint32_t sigma0 = std::rotr(w[t - 15], 7) ^ std::rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
    const uint32_t sigma1 = std::rotr(w[t - 2], 17) ^ std::rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
    w[t] = sigma1 + w[t - 7] + sigma0 + w[t - 16];
  }
  return w;
}

}  // namespace

void sha256_init(Sha256Context& context) { context = {}; }

void sha256_starts(Sha256Context& context, bool is224) {
  context.total = 0;
  context.state = is224 ? INITIAL_STATE_224 : INITIAL_STATE_256;
  context.is224 = is224;
}

void sha256_process(Sha256Context& context, std::span<const std::byte, SHA256_BLOCK_SIZE> block) {
  const std::array<uint32_t, ROUNDS> w = messageSchedule(block);
  auto [a, b, c, d, e, f, g, h] = context.state;
  for (size_t t = 0; t < ROUNDS; ++t) {
    const uint32_t sum0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
    const uint32_t sum1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
    const uint32_t choice = (e & f) ^ (~e & g);
    const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
    const uint32_t t1 = h + sum1 + choice + ROUND_CONSTANTS[t] + w[t];
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + sum0 + majority;
  }
  const State worked = {a, b, c, d, e, f, g, h};
  for (size_t i = 0; i < worked.size(); ++i) context.state[i] += worked[i];
}

void sha256_update(Sha256Context& context, std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    const size_t buffered = context.total % SHA256_BLOCK_SIZE;
    const size_t taken = std::min(bytes.size(), SHA256_BLOCK_SIZE - buffered);
    std::copy_n(bytes.data(), taken, context.buffer.data() + buffered);
    context.total += taken;
    bytes = bytes.subspan(taken);
    if (buffered + taken == SHA256_BLOCK_SIZE) sha256_process(context, context.buffer);
  }
}

void sha256_finish(Sha256Context& context, Sha256Digest& digest) {
  static constexpr std::array<std::byte, SHA256_BLOCK_SIZE> PADDING = {std::byte{0x80}};

  std::array<std::byte, 8> bitLength{};
  storeBigEndian(context.total * 8, bitLength);
  // At least one byte, and so many that the length ends a block.
  const size_t padding = SHA256_BLOCK_SIZE - (context.total + bitLength.size()) % SHA256_BLOCK_SIZE;
  sha256_update(context, std::span(PADDING).first(padding));
  sha256_update(context, bitLength);

  const size_t words = context.is224 ? 7 : 8;
  for (size_t i = 0; i < words; ++i)
    storeBigEndian(context.state[i], std::span(digest).subspan(4 * i, 4));
}
