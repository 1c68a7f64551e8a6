#include <cmath>
#include <string_view>

#include "settings/validate.h"
#include "solver/initial_fields.h"
#include "solver/level_sizes.h"
#include "solver/mgrid.h"
#include "solver/one_fluid_solver.h"
#include "solver/smoothed_solver.h"
#include "support/levels.h"

namespace nuva::test {
namespace {

using Sequence = Levels;
using testing::ElementsAre;

TEST_F(Sequence, LevelsHalveDownToTheSmallestAllowedSize) {
    EXPECT_THAT(level_sizes(97, 13), ElementsAre(13, 25, 49, 97));
    EXPECT_THAT(level_sizes(129, 20), ElementsAre(33, 65, 129));
    EXPECT_THAT(level_sizes(34, 40), ElementsAre(34));
    EXPECT_THAT(
        stop_text([] { level_sizes(100, 10); }),
        HasSubstr("[mgrid]: n-1 must be a power of 2\n[mgrid}: n = 100 and nn = 14\n103\n"));
    EXPECT_THAT(stop_text([] { level_sizes(65537, 3); }),
                HasSubstr("increase ngmax to at least  16"));
    EXPECT_THAT(stop_text([] { level_sizes(1048577, 1025); }), HasSubstr("Allocation Error"));
    EXPECT_THAT(stop_text([] { level_sizes(65, 2); }), HasSubstr("n_min must be 3 or more"));
}

TEST_F(Sequence, TheAdvisedSizeIsOneThatARunCanHave) {
    const auto any = [](std::int64_t) { return true; };
    const auto none = [](std::int64_t) { return false; };
    EXPECT_EQ(reachable_size(20, 5, any), 21);
    EXPECT_EQ(reachable_size(20, 5, none), 17) << "a coarsest grid of 5 points";
    EXPECT_EQ(reachable_size(20, 6, none), 11) << "one level fewer, from 6 points";
    EXPECT_EQ(reachable_size(2147483647, 17, any), 1073741825) << "2147483649 is no int";
    for (const int n : {21, 17, 11}) EXPECT_EQ(level_sizes(n, 5).back(), n);
}

TEST_F(Sequence, TheRelaxationFactorFollowsItsSettings) {
    const double chebyshev = 1.0 / (1.0 - 0.25 * 0.995 * 0.995);
    const struct {
        Keys keys;
        double in_orp;
        double first;
        double second;
    } cases[] = {
        {{}, -1.0, 1.0, chebyshev},
        {{}, 0.8, 0.8, 0.8},
        {{{"accelerate", "F"}}, 0.8, 1.3, 1.3},
        {{{"bc_type", "2"}, {"max_orp", "0.9"}}, -1.0, 1.0, 0.9},
        // The standard solver keeps to the schedule, the smoothed one to fix_orp from here on.
        {{{"inter_switch", "33"}}, 0.8, 0.8, 0.8},
        {{{"inter_switch", "33"}, {"jump_option", "-7"}, {"broot", "0"}}, 0.8, 0.8, 1.3},
    };
    for (const auto& c : cases) {
        Level level = level_of("static", c.keys + Keys{{"fix_orp", "1.3"}}, 33);
        ResidualHistory history;
        Iteration iteration(level, {.in_orp = c.in_orp}, history, {});
        iteration.next();
        EXPECT_DOUBLE_EQ(iteration.orp(), c.first);
        iteration.adapt({});
        EXPECT_DOUBLE_EQ(iteration.orp(), c.second);
    }
}

TEST_F(Sequence, TheSolverWithoutLimiterAgreesOnASmoothFlow) {
    const auto flux_of = [&](auto solver) {
        Level level = level_of("flowing", {{"bc_type", "1"}}, 33);
        Fields fields;
        fields.psi = guess_soln(level);
        fields.rho = initialize_density(level, fields.psi);
        fields.residual = Field(33, 33);
        ResidualHistory history;
        EXPECT_TRUE(solver(level, fields, {}, history).converged);
        return level.state.psic;
    };
    const double difference = std::abs(flux_of(ngs_solve_no_limiter) / flux_of(ngs_solve) - 1.0);
    EXPECT_LT(difference, 1e-5);
    EXPECT_GT(difference, 1e-12) << "they are two schemes";
}

TEST_F(Sequence, OnlyTheStandardSolverStartsTheDegenerateIonFlux) {
    using Solver = Convergence (*)(Level&, Fields&, const SolveControl&, ResidualHistory&);
    const std::pair<Solver, bool> cases[] = {
        {ngs_solve, true}, {ngs_solve_no_limiter, false}, {ngs_solve_all_gauss, false}};
    for (const auto& [solver, starts_big_psi_degen] : cases) {
        Level level = level_of("smoothed", {{"max_it", "2"}, {"inter_switch", "17"}}, 17);
        Fields fields;
        // Near the axis flux of the solution, which a coarser level would have given psi_max.
        level.state.psic = 0.9;
        fields.psi = guess_soln(level);
        level.state.psi_max = level.state.psic;
        fields.rho = initialize_density(level, fields.psi);
        fields.residual = Field(17, 17);
        level.state.big_psi_degen = 0.125;
        ResidualHistory history;
        const double psic = level.state.psic;
        solver(level, fields, {}, history);
        EXPECT_GT(level.state.psi_degen, 0.0);
        EXPECT_EQ(level.state.big_psi_degen, starts_big_psi_degen ? 0.5 * psic : 0.125);
    }
}

// The smoothed solver takes the axis flux from its sweeps, but the flux that normalises the
// profiles stays as the coarser levels left it.
TEST_F(Sequence, TheSmoothedSolverLeavesTheNormalisingFluxAlone) {
    Level level = level_of("smoothed", {{"max_it", "3"}, {"inter_switch", "17"}}, 17);
    Fields fields;
    level.state.psic = 0.9;
    fields.psi = guess_soln(level);
    const double psi_max = level.state.psi_max = 1.25 * level.state.psic;
    fields.rho = initialize_density(level, fields.psi);
    fields.residual = Field(17, 17);
    ResidualHistory history;
    ngs_solve_all_gauss(level, fields, {}, history);
    EXPECT_EQ(level.state.psi_max, psi_max);
    EXPECT_EQ(level.state.psic, largest_value(fields.psi));
    EXPECT_EQ(level.state.psic_13, level.state.psic);
}

TEST_F(Sequence, ATwoFluidSequenceNeedsNoGuesses) {
    const Keys keys{{"n", "17"}, {"beta_e_center", "0.005"}, {"beta_i_center", "0.005"}};
    Level level = level_of("two_fluid", keys, 17);
    const double psic = mgrid_wrapper(settings, level.boundary, console).state.psic;

    Fields none;
    GridSequence sequence;
    level.state.psic = 1.0;
    sequence.mgrid(level, none);
    EXPECT_NEAR(level.state.psic, psic, 1e-6);
}

// A coarse level that runs away stops the run there, and is not refined into a finer one. One that
// settles far above a small first sum goes on to the finer levels, which carry the run.
TEST_F(Sequence, ALevelThatRunsAwayIsNotRefined) {
    const Keys fixed{{"n", "9"}, {"n_min", "3"}, {"accelerate", "F"}};
    {
        // Its 5 x 5 sum grows some 300-fold every 200 iterations.
        Level level = level_of("solovev", fixed + Keys{{"fix_orp", "1.85"}}, 3);
        Fields fields;
        GridSequence sequence;
        const std::string stop = stop_text([&] { sequence.mgrid(level, fields); });
        EXPECT_THAT(stop, HasSubstr("diverged: on the level of 5 x 5 points the residual sum kept "
                                    "growing, to 1.113364e+12 after max_it = 2000 iterations "
                                    "from at most 14.175709"));
        EXPECT_THAT(stop, HasSubstr("in the first half of them: raise n_min so that the run starts "
                                    "on a finer grid, or lower fix_orp, or check the profiles"));
        EXPECT_EQ(level.n(), 5);
    }
    // Its 3 x 3 sum settles at 13 times its first, which is a tenth of its largest.
    Level level = level_of("static", fixed + Keys{{"fix_orp", "1.75"}}, 3);
    Fields fields;
    GridSequence sequence;
    sequence.mgrid(level, fields);
    EXPECT_EQ(level.n(), 9);
}

// The finer levels carry a run whose small coarse levels settled far above a first sum that was
// tiny, or 0, to the flux that a finer coarsest grid gives, and no warning is drawn.
TEST_F(Sequence, ACoarseLevelThatSettlesIsNoRunaway) {
    const Keys small{{"n", "17"}};
    const struct {
        const char* example;
        Keys keys;
        const char* n_min;
    } cases[] = {
        // 115 times its first sum of the flux difference, 1.9e-4, in a cycle
        {"two_fluid", {}, "3"},
        // a first sum of the flux difference of 0
        {"two_fluid", {{"accelerate_0", "F"}, {"fix_orp_0", "1.6"}}, "3"},
        {"two_fluid", {{"accelerate", "F"}, {"fix_orp", "1.6"}}, "5"},
        {"static", {{"accelerate", "F"}, {"fix_orp", "1.75"}}, "3"},
    };
    for (const auto& c : cases) {
        const auto psic_of = [&](const char* n_min) {
            const Level level = level_of(c.example, small + c.keys + Keys{{"n_min", n_min}}, 9);
            return mgrid_wrapper(settings, level.boundary, console).state.psic;
        };
        const double psic = psic_of("9");
        err.str("");
        EXPECT_NEAR(psic_of(c.n_min) / psic, 1.0, 1e-7) << c.example << " " << c.n_min;
        EXPECT_EQ(err.str(), "");
    }
}

// A box that the plasma reaches is named after where it came from: a G-EQDSK file decides first,
// also where the box is fitted to the boundary that it gives.
TEST_F(Sequence, ABoxThatThePlasmaReachesIsNamedAfterItsOrigin) {
    const struct {
        bool input_eqdsk;
        bool box_fitted;
        const char* advice;
    } cases[] = {
        {false, false, "the box: change x_size, z_size, rcenter and zcenter, or let grid_type"},
        {false, true,
         "the box that grid_type fits to the boundary: choose a grid_type from 0 to 3"},
        {true, false, "the box that comes from eqdsk_file: a grid_type from -10 to -13 fits it"},
        {true, true, "the box that comes from eqdsk_file: a grid_type from -10 to -13 fits it"},
    };
    for (const auto& c : cases) {
        Level level = level_of(
            "two_fluid",
            {{"n", "9"}, {"grid_type", "0"}, {"rcenter", "3"}, {"x_size", "1.8"}, {"z_size", "4"}},
            9);
        settings.input_eqdsk = c.input_eqdsk;
        settings.box_fitted = c.box_fitted;
        GridSequence sequence;
        Fields fields;
        EXPECT_THAT(stop_text([&] { sequence.mgrid(level, fields); }),
                    HasSubstr(concat("the plasma reaches the edge of ", c.advice)))
            << c.advice;
    }
}

// The advice of a diverged level names only the keys that change how the run relaxes it, and below
// the finest level the key that sets the coarsest grid.
TEST_F(Sequence, ADivergedLevelIsToldWhatItsRunCanChange) {
    const Keys finest{{"n", "17"}};
    constexpr const char* kCoarser = "raise n_min so that the run starts on a finer grid, or ";
    const struct {
        const char* example;
        Keys keys;
        bool starts_two_fluid;
        std::string advice;
    } cases[] = {
        {"static", finest, false, "set accelerate = .false. and lower fix_orp, or check"},
        {"static", finest + Keys{{"accelerate", "F"}}, false, "lower fix_orp, or check"},
        {"smoothed", finest + Keys{{"inter_switch", "17"}}, false, "lower fix_orp, or check"},
        {"two_fluid", finest + Keys{{"inter_switch", "17"}}, false, "lower fix_orp, or check"},
        {"two_fluid", finest + Keys{{"inter_switch", "33"}}, false,
         "set accelerate = .false. and lower"},
        {"static",
         {},
         true,
         kCoarser + std::string("set accelerate_0 = .false. and lower "
                                "fix_orp_0, or check")},
        {"static", {{"accelerate", "F"}}, true, kCoarser + std::string("lower fix_orp_0")},
        {"static", {}, false, kCoarser + std::string("set accelerate = .false. and")},
        {"static", {{"restart", "T"}}, false, "set accelerate = .false. and lower"},
        {"two_fluid",
         {{"broot", "0"}, {"inter_switch", "17"}},
         false,
         "raise inter_switch so that the run starts on a finer grid, or lower fix_orp, or check"},
    };
    for (const auto& c : cases) {
        Level level = level_of(c.example, c.keys, 17);
        settings.starts_two_fluid = c.starts_two_fluid;
        ResidualHistory history;
        Iteration iteration(level, {}, history, {});
        iteration.next();
        // A level that ends, rather than diverges, hands on the same choice to the sequence.
        EXPECT_EQ(iteration.result({}).fixed_factor,
                  c.advice.find("lower fix_orp") < c.advice.find("set accelerate"))
            << c.example;
        Norm norm;
        EXPECT_THAT(stop_text([&] { iteration.measure(norm, std::nan("")); }),
                    HasSubstr("at iteration 1: " + c.advice))
            << c.example;
    }
}

// Validation refuses a fixed factor that cannot converge just where a solver relaxes by it: on the
// finest level, or on the finest level of the one-fluid start of a two-fluid run.
TEST_F(Sequence, ValidationChecksTheFixedFactorWhereTheSolversUseIt) {
    const struct {
        const char* example;
        Keys keys;
        bool start;  ///< the one-fluid start, relaxed by the keys that end in _0
        bool fixed_factor;
    } cases[] = {
        {"static", {}, false, false},
        {"static", {{"accelerate", "F"}}, false, true},
        {"static", {{"inter_switch", "17"}}, false, false},
        {"smoothed", {{"inter_switch", "17"}}, false, true},
        {"smoothed", {{"inter_switch", "65"}}, false, false},
        {"two_fluid", {{"inter_switch", "17"}}, false, true},
        {"two_fluid", {}, false, false},
        {"two_fluid", {{"accelerate", "F"}}, true, false},
        {"two_fluid", {{"accelerate_0", "F"}}, true, true},
        {"two_fluid", {{"inter_switch", "9"}}, true, false},
        {"two_fluid",
         {{"broot", "0"}, {"jump_option", "-7"}, {"inter_switch", "17"}, {"n_min", "9"}},
         true,
         true},
    };
    for (const auto& c : cases) {
        Level level =
            level_of(c.example, Keys{{"n", "33"}, {"n_min", "17"}, {"max_it", "2"}} + c.keys, 17);
        const std::string key = c.start ? "fix_orp_0" : "fix_orp";
        Settings refused = settings;
        (c.start ? refused.fix_orp_0 : refused.fix_orp) = 2.5;
        EXPECT_EQ(
            stop_text([&] { validate_solve(refused); }).find(key + " is 2.5") != std::string::npos,
            c.fixed_factor)
            << c.example << ' ' << key;

        GridSequence sequence;
        Fields fields;
        if (c.start) {
            const int size =
                settings.broot == RootChoice::transonic ? settings.inter_switch : settings.n_min;
            const Settings start = one_fluid_start(settings, size);
            Level one_fluid{start, console, level.boundary, level.state, {}, {}};
            sequence.mgrid(one_fluid, fields);
        } else {
            sequence.mgrid(level, fields);
        }
        EXPECT_EQ(sequence.convergence.fixed_factor, c.fixed_factor) << c.example << ' ' << key;
    }
}

}  // namespace
}  // namespace nuva::test
