// All that a run says to its user goes through one Console.
#pragma once

#include <iosfwd>
#include <string_view>

#include "base/number_form.h"

namespace nuva {

class Console {
  public:
    /// `keyboard` is the terminal that a pause waits on; without one the run never waits.
    Console(std::ostream& out, std::ostream& err, std::istream* keyboard = nullptr)
        : out_(&out), err_(&err), keyboard_(keyboard) {}

    /// One free-format line on standard output.
    template <class... Items>
    void print(const Items&... items) {
        write_line(free_format(items...));
    }

    /// One line on standard error, marked with the name of the program.
    void warn(std::string_view message);

    /// Shows `message`, if any, on standard error and waits for return at a terminal.
    void pause(std::string_view message = {});

  private:
    void write_line(std::string_view line);

    std::ostream* out_;
    std::ostream* err_;
    std::istream* keyboard_;
};

}  // namespace nuva
