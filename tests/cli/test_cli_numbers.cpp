/*
 * Checks, through a helper that returns the thrown UsageError's text, that parseInt and parseInt64
 * report a whole number beyond their range as out of range and anything else unreadable as not a
 * number, and that a value between the two ranges parses as 64-bit.
 */
#include "Args.h"

#include <gtest/gtest.h>

#include <string>

namespace dvx::cli {
namespace {

// The message a number argument gets: a whole number too large for its type
// is out of range, never "not a number".
std::string messageOf(std::string_view text, bool wide) {
    try {
        if (wide) {
            parseInt64(text, "--x");
        } else {
            parseInt(text, "--x");
        }
    } catch (const UsageError& e) {
        return e.what();
    }
    return "";
}

TEST(CliNumbers, TooLargeIsOutOfRangeAndOnlyNonNumbersAreNotANumber) {
    struct Case {
        const char* text;
        bool wide;
        const char* message;
    };
    // "+5" is refused although it is in range, and a trailing letter after an overflowing number
    // makes it not a number rather than out of range.
    const Case cases[] = {
        {"2147483647", false, ""},
        {"-2147483648", false, ""},
        {"2147483648", false, "--x: out of range: 2147483648"},
        {"-2147483649", false, "--x: out of range: -2147483649"},
        {"2147483648", true, ""},
        {"9223372036854775808", true, "--x: out of range: 9223372036854775808"},
        {"", false, "--x: not a number: ''"},
        {"12s", false, "--x: not a number: '12s'"},
        {"+5", true, "--x: not a number: '+5'"},
        {"99999999999999999999x", true, "--x: not a number: '99999999999999999999x'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf(c.text, c.wide), c.message) << c.text << (c.wide ? " (64-bit)" : "");
    }
    EXPECT_EQ(parseInt64("2147483648", "--x"), 2147483648LL);
}

} // namespace
} // namespace dvx::cli
