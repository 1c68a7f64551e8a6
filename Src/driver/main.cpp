#include <csignal>
#include <iostream>

#include "base/machine.h"
#include "driver/run.h"

int main() {
    // A limit on the size of files then shows as a failed write, which names the file.
    std::signal(SIGXFSZ, SIG_IGN);

    nuva::Console console(std::cout, std::cerr,
                          nuva::standard_input_is_terminal() ? &std::cin : nullptr);
    const int status = nuva::run_program(console);
    if (std::cout) return status;
    console.warn("standard output: cannot be written");
    return 1;
}
