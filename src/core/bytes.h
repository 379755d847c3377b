// Blocks seen as bytes, and words seen as bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ranges>
#include <span>
#include <type_traits>

// A record or array whose bytes are its value. Views are not: their bytes are an address.
template <typename T>
concept PlainBlock = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> &&
                     !std::ranges::view<std::remove_cv_t<T>>;

template <PlainBlock Block>
std::span<const std::byte> bytesOf(const Block& block) {
  return {reinterpret_cast<const std::byte*>(&block), sizeof block};
}

template <PlainBlock Block>
std::span<std::byte> writableBytesOf(Block& block) {
  return {reinterpret_cast<std::byte*>(&block), sizeof block};
}

// As many of an array's items as a driver says it has filled, and never more than there are.
template <typename T, size_t N>
constexpr std::span<const T> firstOf(const T (&items)[N], size_t count) {
  return {items, count < N ? count : N};
}

constexpr bool hasBit(uint64_t word, unsigned bit) { return ((word >> bit) & 1U) != 0; }
