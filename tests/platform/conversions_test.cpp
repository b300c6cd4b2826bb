#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/conversions.h"
#include "platform/exceptions.h"

using namespace platform;

namespace {

// The text's truth value, or the message of the error it raised.
struct BoolCase {
    std::string text;
    std::optional<bool> value;  // nullopt: refused
};

std::string Refusal(const std::string& text) { return "'" + text + "' is not a valid boolean value"; }

class StrToBoolTable : public testing::TestWithParam<BoolCase> {};

TEST_P(StrToBoolTable, ReadsNumbersThenWords) {
    const BoolCase c = GetParam();
    if (c.value) {
        EXPECT_EQ(StrToBool(c.text), *c.value) << "text: [" << c.text << "]";
        return;
    }
    try {
        StrToBool(c.text);
        ADD_FAILURE() << "accepted: [" << c.text << "]";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), Refusal(c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, StrToBoolTable,
    testing::Values(BoolCase{"0", false}, BoolCase{"1", true}, BoolCase{"00", false}, BoolCase{"5", true},
                    BoolCase{"  1", true}, BoolCase{"1  ", true}, BoolCase{" -0 ", false}, BoolCase{"+2", true},
                    BoolCase{"-1", true}, BoolCase{"0.000", false}, BoolCase{".5", true}, BoolCase{"3.", true},
                    BoolCase{".", false}, BoolCase{"-.", false}, BoolCase{"1e3", true}, BoolCase{"0E+7", false},
                    BoolCase{"2e-9999", true}, BoolCase{"True", true}, BoolCase{"tRUE", true},
                    BoolCase{"false", false}, BoolCase{"FALSE", false}));

INSTANTIATE_TEST_SUITE_P(
    Refused, StrToBoolTable,
    testing::Values(BoolCase{"", std::nullopt}, BoolCase{"   ", std::nullopt}, BoolCase{" True", std::nullopt},
                    BoolCase{"False ", std::nullopt}, BoolCase{"$1", std::nullopt}, BoolCase{"0x1", std::nullopt},
                    BoolCase{"1.2.3", std::nullopt}, BoolCase{"..", std::nullopt}, BoolCase{"-", std::nullopt},
                    BoolCase{"+-1", std::nullopt}, BoolCase{"1e", std::nullopt}, BoolCase{"e1", std::nullopt},
                    BoolCase{"1 2", std::nullopt}, BoolCase{"\t1", std::nullopt}, BoolCase{"1,5", std::nullopt},
                    BoolCase{"abc", std::nullopt}, BoolCase{"yes", std::nullopt}));

TEST(StrToBool, TakesTheDecimalSeparatorFromTheUsersFormat) {
    Formats().DecimalSeparator = ',';
    EXPECT_TRUE(StrToBool("1,5"));
    EXPECT_FALSE(StrToBool(","));
    EXPECT_THROW(StrToBool("1.5"), EConvertError);
    Formats().DecimalSeparator = '.';
    EXPECT_THROW(StrToBool("1,5"), EConvertError);
}

TEST(BoolToStr, GivesTheWordForm) {
    EXPECT_EQ(BoolToStr(true), "True");
    EXPECT_EQ(BoolToStr(false), "False");
}

TEST(LeftStr, CountsWholeCharacters) {
    EXPECT_EQ(LeftStr("a7) ((p->q)&\u00ACp)->\u00ACq", 2), "a7");
    EXPECT_EQ(LeftStr("\u00ACp", 1), "\u00AC");
    EXPECT_EQ(LeftStr("a", 2), "a");
}

TEST(NarrowToByte, ChecksTheRangeFirst) {
    EXPECT_EQ(NarrowToByte(0), 0);
    EXPECT_EQ(NarrowToByte(255), 255);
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
