// The fixture of every test that touches files or the console.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "base/console.h"
#include "support/scratch.h"

namespace nuva::test {

using ::testing::HasSubstr;
using ::testing::Not;

/// Works in an empty temporary folder of its own and captures the console.
class Sandbox : public ::testing::Test {
  public:
    std::ostringstream out;
    std::ostringstream err;
    Console console{out, err};

  private:
    ScratchFolder folder_;
};

}  // namespace nuva::test
