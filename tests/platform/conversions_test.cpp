/*
 * Checks the text, number and byte conversions against fixed examples. The two tables pair a text
 * with the value it must give, or with nullopt where it must be refused, and both pass through one
 * helper that compares either the value or the whole error message. How a text reads as a boolean
 * depends on a decimal separator held in shared settings, and the tables count on it being a
 * point, so the test that changes it sets the point again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/conversions.h"
#include "platform/exceptions.h"

using namespace platform;

namespace {

// Reads a text with a conversion: either its value, or the conversion error naming the text.
template <class T, class Convert>
void ExpectReading(Convert convert, const std::string& text, const std::optional<T>& value, const char* refusal) {
    // An exception thrown here is not caught by the helper, so a refused text that should have a
    // value fails the test through the framework.
    if (value) {
        EXPECT_EQ(convert(text), *value) << "text: [" << text << "]";
        return;
    }
    try {
        convert(text);
        // ADD_FAILURE records the failure without throwing, so the handler below sees only what
        // the conversion threw. An exception of another type leaves the helper and fails the test
        // too.
        ADD_FAILURE() << "accepted: [" << text << "]";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'" + text + "' " + refusal);
    }
}

struct BoolCase {
    std::string text;
    std::optional<bool> value;  // nullopt: refused
};

class StrToBoolTable : public testing::TestWithParam<BoolCase> {};

TEST_P(StrToBoolTable, ReadsNumbersThenWords) {
    ExpectReading(StrToBool, GetParam().text, GetParam().value, "is not a valid boolean value");
}

// A number is true when a digit before the exponent is not zero. "2e-9999" must be true although a
// double would round it to 0, so comparing a parsed double with zero would not do; "." has no
// digits and counts as zero.
INSTANTIATE_TEST_SUITE_P(
    Accepted, StrToBoolTable,
    testing::Values(BoolCase{"0", false}, BoolCase{"1", true}, BoolCase{"00", false}, BoolCase{"5", true},
                    BoolCase{"  1", true}, BoolCase{"1  ", true}, BoolCase{" -0 ", false}, BoolCase{"+2", true},
                    BoolCase{"-1", true}, BoolCase{"0.000", false}, BoolCase{".5", true}, BoolCase{"3.", true},
                    BoolCase{".", false}, BoolCase{"-.", false}, BoolCase{"1e3", true}, BoolCase{"0E+7", false},
                    BoolCase{"2e-9999", true}, BoolCase{"True", true}, BoolCase{"tRUE", true},
                    BoolCase{"false", false}, BoolCase{"FALSE", false}));

// Spaces are allowed around a number but not around a word: "1  " is read, "False " is not. A tab
// does not count as a space.
INSTANTIATE_TEST_SUITE_P(
    Refused, StrToBoolTable,
    testing::Values(BoolCase{"", std::nullopt}, BoolCase{"   ", std::nullopt}, BoolCase{" True", std::nullopt},
                    BoolCase{"False ", std::nullopt}, BoolCase{"$1", std::nullopt}, BoolCase{"0x1", std::nullopt},
                    BoolCase{"1.2.3", std::nullopt}, BoolCase{"..", std::nullopt}, BoolCase{"-", std::nullopt},
                    BoolCase{"+-1", std::nullopt}, BoolCase{"1e", std::nullopt}, BoolCase{"e1", std::nullopt},
                    BoolCase{"1 2", std::nullopt}, BoolCase{"\t1", std::nullopt}, BoolCase{"1,5", std::nullopt},
                    BoolCase{"abc", std::nullopt}, BoolCase{"yes", std::nullopt}));

struct IntCase {
    std::string text;
    std::optional<int> value;  // nullopt: refused
};

class StrToIntTable : public testing::TestWithParam<IntCase> {};

TEST_P(StrToIntTable, ReadsDecimalAndHexadecimalWithNothingAfter) {
    ExpectReading(StrToInt, GetParam().text, GetParam().value, "is not a valid integer value");
}

// Hexadecimal may fill all 32 bits and is then taken as two's complement, so "$FFFFFFFF" gives -1,
// while leading zeros do not count towards the width. The lowest int is written as a subtraction
// because 2147483648 alone does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Accepted, StrToIntTable,
    testing::Values(IntCase{"0", 0}, IntCase{"01", 1}, IntCase{" 1", 1}, IntCase{"   7", 7}, IntCase{"+1", 1},
                    IntCase{"-0", 0}, IntCase{"-1", -1}, IntCase{"$1", 1}, IntCase{"x1", 1}, IntCase{"X10", 16},
                    IntCase{"0x1f", 31}, IntCase{"0X1F", 31}, IntCase{"-$1", -1}, IntCase{"$FFFFFFFF", -1},
                    IntCase{"$7FFFFFFF", 2147483647}, IntCase{"$000000001", 1}, IntCase{"2147483647", 2147483647},
                    IntCase{"-2147483648", -2147483647 - 1}, IntCase{"0002", 2}));

// Decimal texts stop at the int range, and "$100000000" needs a 33rd bit. Unlike the boolean
// reading, a trailing space is refused here.
INSTANTIATE_TEST_SUITE_P(
    Refused, StrToIntTable,
    testing::Values(IntCase{"2147483648", std::nullopt}, IntCase{"-2147483649", std::nullopt},
                    IntCase{"$100000000", std::nullopt}, IntCase{"1 ", std::nullopt}, IntCase{"", std::nullopt},
                    IntCase{"  ", std::nullopt}, IntCase{"-", std::nullopt}, IntCase{"+-1", std::nullopt},
                    IntCase{"- 1", std::nullopt}, IntCase{"0x", std::nullopt}, IntCase{"$", std::nullopt},
                    IntCase{"$G", std::nullopt}, IntCase{"1e3", std::nullopt}, IntCase{"1.0", std::nullopt},
                    IntCase{"\t1", std::nullopt}, IntCase{"abc", std::nullopt}, IntCase{"99999999999999999999", std::nullopt}));

TEST(StrToBool, TakesTheDecimalSeparatorFromTheUsersFormat) {
    Formats().DecimalSeparator = ',';
    EXPECT_TRUE(StrToBool("1,5"));
    EXPECT_FALSE(StrToBool(","));
    EXPECT_THROW(StrToBool("1.5"), EConvertError);
    // A failed EXPECT does not leave the test, so the point is set again even after one.
    Formats().DecimalSeparator = '.';
    EXPECT_THROW(StrToBool("1,5"), EConvertError);
}

TEST(BoolToStr, GivesTheWordForm) {
    EXPECT_EQ(BoolToStr(true), "True");
    EXPECT_EQ(BoolToStr(false), "False");
}

TEST(LeftStr, CountsWholeCharacters) {
    EXPECT_EQ(LeftStr("a7) ((p->q)&\u00ACp)->\u00ACq", 2), "a7");
    // The sign takes two bytes in UTF-8, so counting bytes would cut it in half.
    EXPECT_EQ(LeftStr("\u00ACp", 1), "\u00AC");
    EXPECT_EQ(LeftStr("a", 2), "a");
}

TEST(NarrowToByte, ChecksTheRangeFirst) {
    EXPECT_EQ(NarrowToByte(0), 0);
    EXPECT_EQ(NarrowToByte(255), 255);
    // The nearest values outside 0 to 255. A plain cast would turn them into 255 and 0 without a
    // word.
    for (int outside : {-1, 256}) {
        try {
            NarrowToByte(outside);
            ADD_FAILURE() << outside << " passed";
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.Message(), "Range check error");
        }
    }
}

}  // namespace
