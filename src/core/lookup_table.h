// Small constant tables from a key to a value.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <type_traits>

template <typename Key, typename Value>
struct TableRow {
  Key key;
  Value value;
};

template <typename Key, typename Value, size_t N>
constexpr Value lookUp(const TableRow<Key, Value> (&table)[N], std::type_identity_t<Key> key,
                       std::type_identity_t<Value> fallback) {
  for (const auto& row : table) {
    if (row.key == key) return row.value;
  }
  return fallback;
}

template <typename T>
constexpr bool isOneOf(T value, std::initializer_list<std::type_identity_t<T>> candidates) {
  return std::find(candidates.begin(), candidates.end(), value) != candidates.end();
}
