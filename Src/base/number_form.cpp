/*
 * Converts numbers to text and back with to_chars and from_chars. A NumberForm lays the number out
 * in a local buffer, and append then pads it to the width or replaces it by asterisks. The parsers
 * first rewrite what from_chars would not accept, then demand that the whole text is used up.
 */
#include "base/number_form.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace nuva {
namespace {

/// Room for the longest double in plain decimal notation.
using Buffer = std::array<char, 384>;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view non_finite_text(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0.0 ? "Infinity" : "-Infinity";
}

template <class Real>
std::string shortest_text(Real value) {
    if (!std::isfinite(value)) return std::string(non_finite_text(value));
    std::array<char, 32> buffer{};
    std::string text(buffer.data(), std::to_chars(buffer.begin(), buffer.end(), value).ptr);
    // Keeps a real recognisable as one: 5 becomes "5.0", while "1e+20" stays as it is.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

/// Writes the exponent as E+ee, or as +eee where it needs three digits.
char* write_exponent(char* out, int exponent) {
    const int size = std::abs(exponent);
    // Both layouts take four characters: 5 gives "E+05" and -120 gives "-120".
    if (size < 100) *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    if (size >= 100) *out++ = static_cast<char>('0' + size / 100);
    *out++ = static_cast<char>('0' + size / 10 % 10);
    *out++ = static_cast<char>('0' + size % 10);
    return out;
}

std::string_view with_exponent(Buffer& buffer, double value, const NumberForm& form) {
    const bool leading_zero = form.style == NumberForm::Style::exponent;
    // d.ddde+xx, correctly rounded, goes behind the room for a sign and a leading zero.
    char* first = buffer.data() + 2;
    char* last = std::to_chars(first, buffer.end(), std::abs(value), std::chars_format::scientific,
                               leading_zero ? form.digits - 1 : form.digits)
                     .ptr;
    char* const letter = std::find(first, last, 'e');
    int exponent = 0;
    // from_chars rejects a plus sign, so it is skipped; a minus is kept.
    std::from_chars(letter + (letter[1] == '+' ? 2 : 1), last, exponent);

    // Moves the point one place left and raises the exponent to match: 1234 with three digits goes
    // from "1.23e+03" to ".123E+04". Zero keeps exponent 0. The swap needs a point at first[1], so
    // digits must be at least 2.
    if (leading_zero) {
        std::swap(first[0], first[1]);
        if (value != 0.0) ++exponent;
    }
    last = write_exponent(letter, exponent);
    const bool negative = value < 0.0;
    // The zero goes in only if the sign fits as well: -1234 gives "-0.123E+04" in width 10 but
    // "-.123E+04" in width 9.
    if (leading_zero && last - first + (negative ? 1 : 0) < form.width) *--first = '0';
    if (negative) *--first = '-';
    return {first, last};
}

std::string_view with_decimals(Buffer& buffer, double value, const NumberForm& form) {
    // Drops decimals until the text fits or one is left: 12345.678 in width 8 with three digits
    // becomes "12345.68". Adding 0.0 turns a negative zero into a plain one.
    for (int digits = form.digits;; --digits) {
        const std::string_view text(buffer.data(),
                                    std::to_chars(buffer.begin(), buffer.end(), value + 0.0,
                                                  std::chars_format::fixed, digits)
                                        .ptr);
        if (std::ssize(text) <= form.width || digits <= 1) return text;
    }
}

// from_chars takes no leading plus. It is removed only before a digit or point, so that "+-5" is
// still refused.
std::string_view without_plus(std::string_view text) {
    const bool plus = text.size() > 1 && text[0] == '+' && (is_digit(text[1]) || text[1] == '.');
    return plus ? text.substr(1) : text;
}

}  // namespace

std::string to_text(double value) { return shortest_text(value); }
std::string to_text(float value) { return shortest_text(value); }

void NumberForm::append(std::string& text, double value) const {
    // The view below points into this buffer, which must live until the text is appended.
    Buffer buffer;
    const std::string_view number = !std::isfinite(value)     ? non_finite_text(value)
                                    : style == Style::decimal ? with_decimals(buffer, value, *this)
                                                              : with_exponent(buffer, value, *this);
    const auto room = static_cast<std::size_t>(width);
    if (number.size() > room) {
        text.append(room, '*');
    } else {
        text.append(room - number.size(), ' ').append(number);
    }
}

std::string NumberForm::operator()(double value) const {
    std::string text;
    append(text, value);
    return text;
}

std::string right_justified(std::string_view text, int width) {
    const auto blanks = std::max<std::ptrdiff_t>(width - std::ssize(text), 0);
    return std::string(static_cast<std::size_t>(blanks), ' ').append(text);
}

std::optional<double> parse_real(std::string_view text) {
    std::string plain;
    for (const char c : without_plus(text)) {
        const bool follows_mantissa =
            !plain.empty() && (is_digit(plain.back()) || plain.back() == '.');
        // Supplies a missing letter, so "1.5-120" becomes "1.5e-120". In "1.5D+03" the D has
        // already become e, and no second one is added.
        if ((c == '+' || c == '-') && follows_mantissa) plain += 'e';
        plain += c == 'd' || c == 'D' ? 'e' : c;
    }
    double value = 0.0;
    const char* const end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, value);
    if (stop != end) return std::nullopt;
    // Too small a number is 0; too large a one is an error.
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves value untouched when out of range, so strtod tells the cases apart:
        // 1e400 becomes infinite and is refused below.
        value = std::strtod(plain.c_str(), nullptr);
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<int> parse_integer(std::string_view text) {
    const std::string_view digits = without_plus(text);
    int value = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Empty text, trailing characters and values beyond the range of int all give no result.
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

}  // namespace nuva
