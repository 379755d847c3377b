// The records of one kind, in the array that the application is shown.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "config/objects/hooks.h"

// By the index of the record whose clock it is.
using ClockMap = std::map<uint64_t, TsClockUuid>;

template <typename Hook>
class RecordArray : public Hook {
 public:
  using Record = typename Hook::Record;

  uint32_t count() const final { return static_cast<uint32_t>(records_.size()); }
  std::span<const Record> get() const final { return std::span(records_).first(visibleCount_); }

 protected:
  std::span<Record> all() { return records_; }
  std::span<const Record> all() const { return records_; }

  const Record& append(const Record& record, Visibility visibility = Visibility::visible) {
    records_.push_back(record);
    if (visibility == Visibility::visible) ++visibleCount_;
    return records_.back();
  }

  template <typename Predicate>
  const Record* findFirst(Predicate accepts) const {
    const auto found = std::ranges::find_if(records_, accepts);
    return found != records_.end() ? &*found : nullptr;
  }

 private:
  std::vector<Record> records_;
  size_t visibleCount_ = 0;
};

// For records that are all visible, and have no clock.
template <typename Hook, typename Wrapper>
class PlainArray : public RecordArray<Hook> {
 public:
  const typename Hook::Record& add(const Wrapper& wrapper) final {
    return this->append(publicRecordOf(wrapper.record));
  }
};

// Virtual ports and measurement points are kept alike.
template <typename Record, typename Wrapper>
class SegmentPortArray : public RecordArray<ISegmentPortConfigHook<Record, Wrapper>> {
 public:
  const Record& add(const Wrapper& wrapper, const TsClockUuid& clockId) final {
    clocks_[this->count()] = clockId;
    return this->append(publicRecordOf(wrapper.record));
  }

  const Record* find(uint32_t networkIndex, uint32_t segmentIndex,
                     std::string_view name) const final {
    return this->findFirst([&](const Record& port) {
      return port.networkIndex == networkIndex && port.segmentIndex == segmentIndex &&
             port.name == name;
    });
  }

 private:
  ClockMap clocks_;
};
