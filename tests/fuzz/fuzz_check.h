#pragma once

#include <cstdio>
#include <cstdlib>

// A fuzz target's finding: say what broke, then abort so that the fuzzer keeps the input.
#define FUZZ_CHECK(condition, what)                                                   \
    do {                                                                              \
        if (!(condition)) {                                                           \
            std::fprintf(stderr, "%s:%d: %s\n  (%s)\n", __FILE__, __LINE__, what, #condition); \
            std::abort();                                                             \
        }                                                                             \
    } while (false)
