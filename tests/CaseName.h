#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// The test name of a table row: its `name`, with every character GoogleTest
// does not take in a name turned into '_'.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    std::string name;
    for (const char *p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}
