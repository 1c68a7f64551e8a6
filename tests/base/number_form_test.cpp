/*
 * Pins down the exact text of numbers in fixed-width and free form, and which spellings the
 * parsers accept or refuse.
 */
#include "base/number_form.h"

#include <gtest/gtest.h>

#include <limits>

namespace nuva {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(NumberForm, IsExactToTheByte) {
    // A width too small for the sign drops the leading zero: -1.5 takes 13 characters with it, so
    // width 12 gives -.150000E+01. An exponent of three digits drops the E. Rounding can raise the
    // exponent, as 0.99999951 becomes 0.100000E+01. 128.5 gives up one of its 18 decimals to fit
    // 21 characters, and a whole part that cannot fit becomes asterisks.
    const struct {
        NumberForm form;
        double value;
        const char* text;
    } cases[] = {
        {exponent_form(12, 6), 1.5, "0.150000E+01"},
        {exponent_form(12, 6), -1.5, "-.150000E+01"},
        {exponent_form(14, 6), -1.5, " -0.150000E+01"},
        {exponent_form(12, 6), 0.0, "0.000000E+00"},
        {exponent_form(12, 6), -0.0, "0.000000E+00"},
        {exponent_form(12, 6), 0.99999951, "0.100000E+01"},
        {exponent_form(12, 6), 0.099999949, "0.999999E-01"},
        {exponent_form(12, 6), 9.9999999e98, "0.100000+100"},
        {exponent_form(12, 6), -1.25e-200, "-.125000-199"},
        {exponent_form(12, 6), 5e-324, "0.494066-323"},
        {exponent_form(12, 6), std::numeric_limits<double>::quiet_NaN(), "         NaN"},
        {exponent_form(12, 6), kInfinity, "    Infinity"},
        {exponent_form(12, 6), -kInfinity, "   -Infinity"},
        {exponent_form(26, 17), 0.25, "   0.25000000000000000E+00"},
        {scientific_form(16, 9), -9.9999999996, "-1.000000000E+01"},
        {scientific_form(16, 9), 0.0, " 0.000000000E+00"},
        {scientific_form(16, 9), -2.5e-100, "-2.500000000-100"},
        {decimal_form(21, 18), -0.5, "-0.500000000000000000"},
        {decimal_form(21, 18), 128.5, "128.50000000000000000"},
        {decimal_form(6, 2), 1e9, "******"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.form(c.value), c.text);
}

TEST(NumberForm, FreeFormatKeepsEveryDigitAndMarksReals) {
    // 0.1F prints as 0.1 and not as its longer double value, and 1.0 keeps its point so that it
    // differs from an integer.
    EXPECT_EQ(free_format("k =", 3, 1.0, 0.1 + 0.2, 1e-7, 0.1F),
              "k = 3 1.0 0.30000000000000004 1e-07 0.1");
}

TEST(NumberForm, ReadsEveryExponentFormAndNothingElse) {
    for (const char* text : {"1.5e-3", "+1.5D-3", "15.d-4", ".15E-02", "1.5-003"}) {
        EXPECT_EQ(parse_real(text), 1.5e-3) << text;
    }
    // Too small a number becomes 0, but one too large, such as 1e999, is refused.
    EXPECT_EQ(parse_real("1e-999"), 0.0);
    for (const char* text : {"", "+", "1e999", "nan", "inf", "1.5x", "+-1", "1 2"}) {
        EXPECT_FALSE(parse_real(text)) << text;
    }
    EXPECT_EQ(parse_integer("+12"), 12);
    for (const char* text : {"1.0", "99999999999", ""}) EXPECT_FALSE(parse_integer(text)) << text;
}

}  // namespace
}  // namespace nuva
