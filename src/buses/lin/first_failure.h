// For sequences that go on after a step has failed.
#pragma once

#include "kqzapi/status.h"

class FirstFailure {
 public:
  // Answers the first failure so far, this step included.
  QZstatus note(QZstatus step) {
    if (status_ == QZ_SUCCESS) status_ = step;
    return status_;
  }
  QZstatus status() const { return status_; }

 private:
  QZstatus status_ = QZ_SUCCESS;
};
