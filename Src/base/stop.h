// The one way in which a run ends early.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace nuva {

/// A condition under which the run cannot go on. Only the main program catches it.
class Stop : public std::runtime_error {
  public:
    /// `advice` is one line for standard error that says what is wrong and what to change;
    /// `report` holds the lines that the failing routine prints on standard output before it.
    explicit Stop(const std::string& advice, std::vector<std::string> report = {})
        : std::runtime_error(advice), report_(std::move(report)) {}

    const std::vector<std::string>& report() const { return report_; }

  private:
    std::vector<std::string> report_;
};

}  // namespace nuva
