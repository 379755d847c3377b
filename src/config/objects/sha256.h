// SHA-256 and SHA-224, after FIPS 180-4.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

constexpr size_t SHA256_BLOCK_SIZE = 64;

using Sha256Digest = std::array<std::byte, 32>;

struct Sha256Context {
  uint64_t total;  // Bytes fed so far.
  std::array<uint32_t, 8> state;
  std::array<std::byte, SHA256_BLOCK_SIZE> buffer;  // The block that is not complete yet.
  bool is224;
};

void sha256_init(Sha256Context& context);
void sha256_starts(Sha256Context& context, bool is224);
void sha256_update(Sha256Context& context, std::span<const std::byte> bytes);
// SHA-224 leaves the last four bytes alone. The context is not reset: whatever is fed to it
// afterwards follows the padding.
void sha256_finish(Sha256Context& context, Sha256Digest& digest);
// The compression function.
void sha256_process(Sha256Context& context, std::span<const std::byte, SHA256_BLOCK_SIZE> block);
