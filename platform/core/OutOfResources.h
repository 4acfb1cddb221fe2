#pragma once
// The error raised when the system refuses a resource such as a timer.
#include <stdexcept>

class EOutOfResources : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
