#include "SingleInstance.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

// A second claim on the same folders fails and asks the first one, which
// holds the claim, to show itself; once the first is gone the claim is free.
TEST(SingleInstance, SecondClaimAsksTheFirstToShowItself)
{
    {
        SingleInstance first;
        ASSERT_TRUE(first.claim());
        QSignalSpy activations(&first, &SingleInstance::activationRequested);
        SingleInstance second;
        EXPECT_FALSE(second.claim());
        EXPECT_TRUE(activations.wait(5000));
        EXPECT_EQ(activations.size(), 1);
    }
    SingleInstance next;
    EXPECT_TRUE(next.claim());
}
