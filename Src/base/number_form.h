// Numbers as text: the free format of messages and tables, the fixed-width forms of the result
// files, and the reading of both.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace nuva {

/// The shortest text that reads back as the same number.
std::string to_text(double value);
std::string to_text(float value);
std::string to_text(std::integral auto value) { return std::to_string(value); }
inline std::string to_text(std::string_view text) { return std::string(text); }

/// The items one after the other, for sentences.
template <class... Items>
std::string concat(const Items&... items) {
    return (std::string() + ... + to_text(items));
}

/// A free-format record: the items separated by blanks.
template <class... Items>
std::string free_format(const Items&... items) {
    std::string record;
    [[maybe_unused]] std::string_view separator;
    ((record += separator, record += to_text(items), separator = " "), ...);
    return record;
}

/// A real number right-justified in a field of fixed width, which it never leaves: a tight field
/// loses the leading zero, a three-digit exponent takes the place of the letter E, and a decimal
/// number that is too long loses decimals. What still does not fit becomes asterisks.
struct NumberForm {
    enum class Style {
        exponent,    ///< 0.dddE+ee
        scientific,  ///< d.dddE+ee
        decimal,     ///< ddd.ddd
    };

    Style style;
    int width;
    int digits;  ///< after the decimal point

    void append(std::string& text, double value) const;
    std::string operator()(double value) const;
};

constexpr NumberForm exponent_form(int width, int digits) {
    return {NumberForm::Style::exponent, width, digits};
}
constexpr NumberForm scientific_form(int width, int digits) {
    return {NumberForm::Style::scientific, width, digits};
}
constexpr NumberForm decimal_form(int width, int digits) {
    return {NumberForm::Style::decimal, width, digits};
}

/// `text` with blanks in front, up to `width` characters.
std::string right_justified(std::string_view text, int width);

/// Reads all of `text` as a finite real. The exponent may begin with e, d (in either case) or with
/// its sign alone.
std::optional<double> parse_real(std::string_view text);

/// Reads all of `text` as a decimal integer with an optional sign.
std::optional<int> parse_integer(std::string_view text);

}  // namespace nuva
