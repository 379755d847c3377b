// State that exists once per loaded library.
#pragma once

// Holds the one T of the process and makes it reachable through `ProcessWide<T>::get()`.
//
// Only `Library` has members of this type, so the order of load and unload is written in one
// place. The value is reachable from the start of its constructor to the end of its destructor.
template <typename T>
class ProcessWide {
 public:
  ProcessWide() = default;
  ProcessWide(const ProcessWide&) = delete;
  ProcessWide& operator=(const ProcessWide&) = delete;

  static T& get() { return *current_; }

 private:
  struct Publication {
    explicit Publication(T* value) { current_ = value; }
    ~Publication() { current_ = nullptr; }
  };

  static inline T* current_ = nullptr;

  Publication publication_{&value_};
  T value_{};
};
