#pragma once

#include <gtest/gtest.h>

#include <string>

#include "models/first_order.h"

// A first-order question the test expects to read.
inline models::Question Read(const std::string& text) {
    models::Question q;
    EXPECT_TRUE(models::ReadFirstOrder(text, q)) << text;
    return q;
}
