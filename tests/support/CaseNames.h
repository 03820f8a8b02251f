#pragma once
// Names table cases by their place in the table, so that ctest sees the same names from one
// run to the next (printing a case's bytes would put addresses in its name).

#include <string>

#include <gtest/gtest.h>

namespace testing_support {

struct CaseNumber {
  template <class Param>
  std::string operator()(const testing::TestParamInfo<Param>& info) const {
    return "case" + std::to_string(info.index);
  }
};

}  // namespace testing_support
