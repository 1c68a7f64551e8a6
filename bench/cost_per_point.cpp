// What a run costs for each grid point, in units of one std::pow measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>

#include "driver/readinput.h"
#include "driver/run.h"
#include "geometry/set_grid.h"
#include "solver/level_sizes.h"
#include "solver/mgrid.h"
#include "support/examples.h"

namespace nuva::test {
namespace {

constexpr int kRepetitions = 3;

/// Exponents that no special case can serve.
Keys with_real_exponents(const Keys& keys) {
    return Keys{{"alpha", "1.8"},   {"alpha_rho", "1.7"},  {"alpha_e", "1.9"},
                {"alpha_i", "1.8"}, {"alpha_mphi", "1.8"}, {"kappa", "1.6"}} +
           keys;
}

double seconds_of(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The plasma points of each level times its iterations, from the history that a solve has left.
double point_iterations(const Equilibrium& result, Console& console) {
    const Settings& settings = result.settings;
    const auto history = numeric_rows(settings.two_fluid() ? "residual_FGS.dat" : "residual.dat");
    const std::vector<int> sizes = level_sizes(settings.n, settings.n_min);
    auto size = sizes.begin();
    double points = 0.0;
    double sum = 0.0;
    // The iteration count in the first column starts again at 1 on each level, so that row moves
    // on to the next grid size and recounts its plasma points. Two levels with 100 and 400 such
    // points and 3 and 2 iterations give 300 + 800 = 1100.
    for (const auto& row : history) {
        if (row[0] == 1.0) {
            const Grid grid = set_grid(settings, result.boundary, *size++, console);
            points = 0.0;
            for_each_point(grid, [&](int i, int j) { points += grid.is_inside(i, j) ? 1.0 : 0.0; });
        }
        sum += points;
    }
    return sum;
}

/// Each piece of work returns its seconds for one unit.
double one_pow() {
    // The base runs from 0.1 to just under 1.1 and the result goes through DoNotOptimize, so the
    // compiler can neither fold the calls into one nor drop them.
    constexpr int kCalls = 5'000'000;
    return seconds_of([] {
               for (int k = 0; k < kCalls; ++k) {
                   benchmark::DoNotOptimize(std::pow(0.1 + k * (1.0 / kCalls), 1.6667));
               }
           }) /
           kCalls;
}

// Members are built in this order: the console needs `silence` to exist already, and the scratch
// folder is destroyed last.
struct Workplace {
    ScratchFolder folder;
    std::ostringstream silence;
    Console console{silence, silence};
};

double solve(const std::string& example, const Keys& keys = {}) {
    constexpr int kTableRows = 1000;
    Workplace place;
    prepare(example, with_real_exponents(keys));
    write_table("p_iso.dat", 0.0, 1.0, kTableRows,
                [](double x) { return 1.5e3 + 7.3e4 * std::pow(x, 1.8); });
    write_table("b0.dat", 0.0, 1.0, kTableRows,
                [](double x) { return 7.5 + 0.15 * std::pow(x, 1.6); });

    const Input input = readinput(place.console);
    Equilibrium result;
    // Only the solve is timed; the tables, the input and the counting of points stay outside. The
    // counting reads the history file, so it has to happen before `place` is destroyed.
    const double seconds =
        seconds_of([&] { result = mgrid_wrapper(input.settings, input.boundary, place.console); });
    return seconds / point_iterations(result, place.console);
}

// Divides by all n² grid points, not only those in the plasma, and times the writing alone, after
// a complete untimed solve.
double after_the_solve(int n) {
    Workplace place;
    prepare("flowing", with_real_exponents({{"n", to_text(n)}, {"write_all", "T"}}));
    const Equilibrium equilibrium = solve_equilibrium(place.console);
    return seconds_of([&] { write_results(equilibrium, place.console); }) / (n * n);
}

// `best` starts at infinity so that the first measurement replaces it. It keeps the smallest of
// the repetitions, the one least disturbed by other load.
struct Figure {
    std::string name;
    double target;  ///< 0 for none
    std::function<double()> measure;
    double best = INFINITY;
};

// The order matters to `print_table`: pow comes first as the unit, and the runs at n = 65 and n =
// 513 come last, in that order. A target of 0 keeps a figure out of the main table.
std::vector<Figure> figures() {
    const Keys tables{
        {"numerical", "T"}, {"numerical_opt", "1"}, {"numerical_p_iso", "T"}, {"numerical_f", "T"}};
    return {
        {"pow", 0.0, one_pow},
        {"static", 20.0, [] { return solve("static"); }},
        {"flowing", 50.0, [] { return solve("flowing"); }},
        {"transonic", 70.0,
         [] {
             return solve("transonic", {{"write_all", "F"}});
         }},
        {"two_fluid", 270.0, [] { return solve("two_fluid"); }},
        {"static_tables", 30.0, [=] { return solve("static", tables); }},
        {"after_the_solve_257", 700.0, [] { return after_the_solve(257); }},
        {"flowing_65", 0.0,
         [] {
             return solve("flowing", {{"n", "65"}});
         }},
        {"flowing_513", 0.0,
         [] {
             return solve("flowing", {{"n", "513"}});
         }},
    };
}

void print_table(const std::vector<Figure>& all) {
    const double pow_seconds = all.front().best;
    std::printf("\nOne std::pow takes %.1f ns. In that unit, per point (and iteration):\n\n",
                1e9 * pow_seconds);
    std::printf("%-24s%10s%10s\n", "work", "measured", "target");
    for (const Figure& figure : all) {
        if (figure.target == 0.0) continue;
        std::printf("%-24s%10.1f%10.1f\n", figure.name.c_str(), figure.best / pow_seconds,
                    figure.target);
    }
    // Both costs are per point and iteration, so a cost that grows exactly with the number of
    // points gives 1. The pow unit cancels out.
    std::printf("%-24s%10.2f%10.2f\n", "n = 513 over n = 65", all.back().best / all.end()[-2].best,
                1.5);
}

}  // namespace
}  // namespace nuva::test

int main(int argc, char** argv) {
    using namespace nuva::test;
    benchmark::Initialize(&argc, argv);
    std::vector<Figure> all = figures();
    for (Figure& figure : all) {
        // The references point into `all`, which must not be resized until the benchmarks have
        // run. `unit` is the pow figure, measured again beside each repetition.
        const auto repeat = [&figure, &unit = all.front()](benchmark::State& state) {
            while (state.KeepRunning()) {
                const double seconds = figure.measure();
                state.SetIterationTime(seconds);
                figure.best = std::min(figure.best, seconds);
                // A unit taken in one slow moment would flatter every figure.
                unit.best = std::min(unit.best, unit.measure());
            }
        };
        // The body reports its own time, so the library is told to use that and to run a fixed
        // number of iterations instead of choosing one.
        benchmark::RegisterBenchmark(figure.name.c_str(), repeat)
            ->UseManualTime()
            ->Iterations(kRepetitions);
    }
    benchmark::RunSpecifiedBenchmarks();
    print_table(all);
}
