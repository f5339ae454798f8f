#pragma once

#include "widgetkit.h"

#include <gtest/gtest.h>

#include <memory>

namespace quarn::test {

// The built pack's pictures and catalogue files registered once for a test suite.
class ChatPackSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { kit = std::make_unique<WidgetKitEnv>(); }
    static void TearDownTestSuite() { kit.reset(); }
    void SetUp() override { ASSERT_TRUE(kit->loaded && kit->pictures); }
    static inline std::unique_ptr<WidgetKitEnv> kit;
};

} // namespace quarn::test
