// A reader for namelist text:  &group  key = value, array = 1.0, 2*3.d0, array(7) = 4  /
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/stop.h"

namespace nuva {

/// One value as it stands in the text; a quoted one has lost its quotes.
struct NamelistValue {
    std::string text;
    bool quoted = false;
};

/// Sets `target` from `value`, or else returns the kind of value that it needs.
using Mismatch = std::optional<std::string_view>;
Mismatch assign(bool& target, const NamelistValue& value);
Mismatch assign(int& target, const NamelistValue& value);
Mismatch assign(double& target, const NamelistValue& value);
Mismatch assign(std::optional<double>& target, const NamelistValue& value);
Mismatch assign(std::string& target, const NamelistValue& value);

template <class Selector>
requires std::is_enum_v<Selector> Mismatch assign(Selector& target, const NamelistValue& value) {
    int number = 0;
    const Mismatch mismatch = assign(number, value);
    target = static_cast<Selector>(number);
    return mismatch;
}

/// A key, in lower case, bound to the variable or the array that it fills.
struct NamelistKey {
    template <class T>
    NamelistKey(std::string_view key, T& target)
        : name(key),
          store([&target](int, const NamelistValue& value) { return assign(target, value); }) {}

    template <class T, std::size_t N>
    NamelistKey(std::string_view key, std::array<T, N>& target)
        : name(key), entries(N), store([&target](int entry, const NamelistValue& value) {
              return assign(target[static_cast<std::size_t>(entry)], value);
          }) {}

    std::string_view name;
    int entries = 1;
    std::function<Mismatch(int entry, const NamelistValue&)> store;  ///< `entry` counts from 0
};

/// Where a group and its keys stand, for faults that show only once it has been read.
struct NamelistPlace {
    struct KeyLine {
        std::string_view key;
        std::size_t line;
    };

    /// A Stop at the line that last names `key`, or else at the opening of the group.
    Stop fault(std::string_view key, std::string_view what) const;

    std::string_view file;
    std::string_view group;
    std::size_t line = 0;
    std::vector<KeyLine> keys;
};

/// Reads the groups of a text in the order in which they are asked for. Every fault is a Stop of
/// the form "file:line: group &g, key k: what is wrong". The reader keeps views of its arguments.
class NamelistReader {
  public:
    NamelistReader(std::string_view text, std::string_view file) : rest_(text), file_(file) {}

    /// Skips to the opening of `group` and stores its values. Keys left out keep their values.
    NamelistPlace read_group(std::string_view group, const std::vector<NamelistKey>& keys);

  private:
    void seek_group();
    bool closes_group();
    const NamelistKey& read_key(std::span<const NamelistKey> keys);
    int read_index(const NamelistKey& key);
    void read_values(const NamelistKey& key, int first);
    int read_repeat_count();
    std::optional<NamelistValue> read_value();
    std::string read_quoted();
    bool at_key() const;

    void skip_blanks();
    bool take(char c);
    std::string_view take_until(std::string_view ends);
    [[noreturn]] void fail(std::string_view what) const;

    std::string_view rest_;
    std::string_view file_;
    std::size_t line_ = 1;
    std::string_view group_;
    std::string_view key_;  ///< empty until the group's first key
};

}  // namespace nuva
