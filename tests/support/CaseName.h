#pragma once
// Readable names for the cases of value-parameterised tests: the case's index and the case
// as its PrintTo shows it, reduced to the letters, digits and underscores GoogleTest allows
// ("3_bad_example_com"). Use it as the name generator of INSTANTIATE_TEST_SUITE_P where the
// cases carry no name of their own.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace VarnekTest {

struct CaseName {
    template <typename T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        const std::string shown = ::testing::PrintToString(info.param);
        std::string name = std::to_string(info.index);
        bool gap = true;  // after the index, one '_' between words
        for (unsigned char c : shown) {
            if (name.size() >= 48) break;
            if (std::isalnum(c)) {
                if (gap) name += '_';
                name += static_cast<char>(c);
                gap = false;
            } else {
                gap = true;
            }
        }
        return name;
    }
};

}  // namespace VarnekTest
