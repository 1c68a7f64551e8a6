/*
 * Walks through namelist text and stores what it finds straight into the variables bound to the
 * keys. Once the group's opening is found, a key, an optional index and values follow in turn
 * until the group closes; each value goes through the key's store to the assign overload of its
 * type. The steps share the unread rest of the text and the line number, which only move forwards,
 * so groups must be asked for in the order of the text. A fault is thrown as a Stop, and values
 * stored before it stay stored.
 */
#include "settings/namelist.h"

#include <algorithm>

#include "base/number_form.h"
#include "settings/file_fault.h"

namespace nuva {
namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kValueEnds = " \t\r\n,/!&";
constexpr std::string_view kNameEnds = " \t\r\n,/!&=('\"";

std::string lower_case(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool starts_with_any(std::string_view text, std::string_view characters) {
    return !text.empty() && characters.find(text.front()) != std::string_view::npos;
}

std::string_view without_leading(std::string_view text, std::string_view characters) {
    // If the text holds nothing but leading characters the search gives npos, on which substr
    // would throw; the minimum turns that into the end, and the view is empty.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::optional<bool> parse_logical(std::string_view text) {
    if (text.starts_with('.')) text.remove_prefix(1);
    if (text.ends_with('.')) text.remove_suffix(1);
    const std::string word = lower_case(text);
    if (word == "t" || word == "true") return true;
    if (word == "f" || word == "false") return false;
    return std::nullopt;
}

template <class T, class Parse>
Mismatch assign_bare(T& target, const NamelistValue& value, Parse parse, std::string_view kind) {
    const std::optional<T> parsed = parse(value.text);
    if (value.quoted || !parsed) return kind;
    target = *parsed;
    return std::nullopt;
}

Stop group_fault(std::string_view file, std::size_t line, std::string_view group,
                 std::string_view key, std::string_view what) {
    return file_fault(file, line,
                      concat("group &", group, key.empty() ? "" : ", key ", key, ": ", what));
}

}  // namespace

Mismatch assign(bool& target, const NamelistValue& value) {
    return assign_bare(target, value, parse_logical, ".true. or .false.");
}

Mismatch assign(int& target, const NamelistValue& value) {
    return assign_bare(target, value, parse_integer, "a 32-bit integer");
}

Mismatch assign(double& target, const NamelistValue& value) {
    return assign_bare(target, value, parse_real, "a finite real number");
}

Mismatch assign(std::optional<double>& target, const NamelistValue& value) {
    // Here emplace makes the optional hold a value, which later tells a caller that the key was
    // given.
    return assign(target.emplace(), value);
}

Mismatch assign(std::string& target, const NamelistValue& value) {
    if (!value.quoted) return "a text in quotes";
    target = value.text;
    return std::nullopt;
}

Stop NamelistPlace::fault(std::string_view key, std::string_view what) const {
    const auto last = std::ranges::find(keys.rbegin(), keys.rend(), key, &KeyLine::key);
    return group_fault(file, last == keys.rend() ? line : last->line, group, key, what);
}

NamelistPlace NamelistReader::read_group(std::string_view group,
                                         const std::vector<NamelistKey>& keys) {
    group_ = group;
    key_ = {};
    seek_group();
    // The line is noted before skip_blanks can move on to that of the first key.
    NamelistPlace place{file_, group, line_, {}};
    skip_blanks();
    take(',');
    while (!closes_group()) {
        const NamelistKey& key = read_key(keys);
        // The place outlives a key list built for the call; it keeps a view of the name, whose
        // characters must live as long.
        place.keys.push_back({key.name, line_});
        const int first = read_index(key);
        skip_blanks();
        if (!take('=')) fail("an equals sign must follow the key");
        read_values(key, first);
    }
    return place;
}

void NamelistReader::seek_group() {
    const std::size_t start = line_;
    for (skip_blanks(); !rest_.empty(); skip_blanks()) {
        if (!take('&')) {
            take_until("&!\n");
        } else if (lower_case(take_until(kValueEnds)) == group_) {
            return;
        }
    }
    throw group_fault(file_, start, group_, {},
                      "not found after this line; every group must be present, in its order");
}

bool NamelistReader::closes_group() {
    skip_blanks();
    if (take('/')) return true;
    // Only an ampersand or the end of the text gets past this line. `&end` closes the group like a
    // slash; another group's opening or the end of the text means a missing slash.
    if (!rest_.empty() && !take('&')) return false;
    if (lower_case(take_until(kValueEnds)) == "end") return true;
    key_ = {};
    fail("the slash that closes the group is missing");
}

const NamelistKey& NamelistReader::read_key(std::span<const NamelistKey> keys) {
    const std::string name = lower_case(take_until(kNameEnds));
    const auto key = std::ranges::find(keys, name, &NamelistKey::name);
    if (key == keys.end()) {
        key_ = {};
        fail(name.empty() ? concat("a key must come before ", excerpt(take_until("\r\n")))
                          : concat("unknown key ", excerpt(name)));
    }
    key_ = key->name;
    return *key;
}

/// The entry, counted from 0, at which the values begin.
int NamelistReader::read_index(const NamelistKey& key) {
    skip_blanks();
    if (!take('(')) return 0;
    if (key.entries == 1) fail("is not an array and takes no index");
    skip_blanks();
    const std::string_view text = take_until(" \t\r\n)=");
    const std::optional<int> index = parse_integer(text);
    // The store function subscripts the array without a check, so the range must hold here: with 7
    // entries, array(7) passes and returns 6.
    if (!index || *index < 1 || *index > key.entries) {
        fail(concat("the index ", excerpt(text), " is not an integer from 1 to ", key.entries));
    }
    skip_blanks();
    if (!take(')')) fail("the bracket after the index is missing");
    return *index - 1;
}

void NamelistReader::read_values(const NamelistKey& key, int first) {
    int next = first;
    bool after_value = false;
    for (skip_blanks(); !rest_.empty() && !starts_with_any(rest_, "/&") && !at_key();
         skip_blanks()) {
        // A comma with no value before it leaves one entry as it is, and "r*" leaves r entries.
        if (take(',')) {
            // In `1, , 3` the first comma only ends the 1, the second steps over entry 1, and the
            // 3 goes to entry 2. The limit keeps the room left from turning negative.
            if (!after_value) next = std::min(next + 1, key.entries);
            after_value = false;
            continue;
        }
        const int count = read_repeat_count();
        // Limiting the count before the sum keeps a huge repeat count from overflowing. With 3
        // entries and next at 1, `5*0.` gives end 3, and 2 < 5 reports the lack of room, while a
        // bare `5*` passes.
        const int end = next + std::min(count, key.entries - next);
        if (const std::optional<NamelistValue> value = read_value()) {
            if (end - next < count) {
                fail(concat("no room for ", excerpt(value->text), ": the key holds ", key.entries,
                            key.entries == 1 ? " value" : " values"));
            }
            for (int entry = next; entry < end; ++entry) {
                if (const Mismatch kind = key.store(entry, *value)) {
                    fail(concat(excerpt(value->text), " is not ", *kind));
                }
            }
        }
        next = end;
        after_value = true;
    }
}

int NamelistReader::read_repeat_count() {
    // Digits are a repeat count only with a star right behind them: 25 stays a value, while 2*3.d0
    // gives 2 and leaves 3.d0 to read_value.
    if (!without_leading(rest_, kDigits).starts_with('*')) return 1;
    const std::string_view text = take_until("*");
    take('*');
    const int count = parse_integer(text).value_or(0);
    if (count < 1) fail(concat(excerpt(text), " is not a usable repeat count"));
    return count;
}

std::optional<NamelistValue> NamelistReader::read_value() {
    if (starts_with_any(rest_, "'\"")) return NamelistValue{read_quoted(), true};
    const std::string_view text = take_until(kValueEnds);
    // Empty only behind a repeat count, since read_values has dealt with every other end
    // character.
    if (text.empty()) return std::nullopt;

    // "5/3" would set 5, close the group and drop the keys behind it without a word.
    const std::string_view after = without_leading(rest_, " \t");
    if (after.starts_with('/') &&
        starts_with_any(without_leading(after.substr(1), " \t."), kDigits)) {
        fail("a slash closes the group; write a fraction as a decimal number");
    }
    return NamelistValue{std::string(text), false};
}

std::string NamelistReader::read_quoted() {
    const char quote = rest_.front();
    const std::string ends{quote, '\n'};
    std::string text;
    take(quote);
    while (true) {
        text += take_until(ends);
        if (!take(quote)) fail("the quote is not closed on its line");
        // A second quote right behind the first is a quote within the text, so 'it''s' gives it's.
        if (!take(quote)) return text;
        text += quote;
    }
}

/// Only the sign that follows tells a key from a value such as T.
bool NamelistReader::at_key() const {
    // Looks ahead on a copy, so that this reader's position and line stay put. In `flag = T n = 3`
    // the T is followed by n and is a value; the n is followed by = and ends the values.
    NamelistReader ahead = *this;
    if (ahead.take_until(kNameEnds).empty() || starts_with_any(rest_, kDigits)) return false;
    ahead.skip_blanks();
    return starts_with_any(ahead.rest_, "=(");
}

/// Skips comments and line ends too.
void NamelistReader::skip_blanks() {
    while (true) {
        rest_ = without_leading(rest_, " \t\r");
        if (take('!')) take_until("\n");
        // Line ends are consumed here alone; the other scans stop before them, which keeps line_
        // right.
        if (!take('\n')) return;
        ++line_;
    }
}

bool NamelistReader::take(char c) {
    if (!rest_.starts_with(c)) return false;
    rest_.remove_prefix(1);
    return true;
}

std::string_view NamelistReader::take_until(std::string_view ends) {
    const std::string_view taken = rest_.substr(0, rest_.find_first_of(ends));
    rest_.remove_prefix(taken.size());
    return taken;
}

void NamelistReader::fail(std::string_view what) const {
    throw group_fault(file_, line_, group_, key_, what);
}

}  // namespace nuva
