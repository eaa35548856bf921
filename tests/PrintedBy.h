#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

// What the call wrote to standard output.
inline std::string printedBy(const std::function<void()> &run)
{
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
}
