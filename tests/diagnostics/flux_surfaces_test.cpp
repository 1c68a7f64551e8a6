/*
 * Checks the tracing of flux surfaces and the quantities computed on them, such as safety factor,
 * shear, field extrema, bootstrap inputs and averages. An equilibrium goes through `physical_var`
 * and then `magnetic_output`, whose results share one index: surface k, its shear, its extrema and
 * its bootstrap inputs belong together, with k = 0 next to the axis. Concentric circles and
 * Solov'ev's solution supply the exact values. Some tests alter a traced surface or a field and
 * call a single later stage again, to reach cases that an ordinary equilibrium does not produce.
 */
#include "diagnostics/exact_equilibrium.h"
#include "diagnostics/magnetic_output.h"

namespace nuva::test {
namespace {

class Surfaces : public ExactEquilibrium {
  public:
    MagneticOutput trace(const Equilibrium& eq) {
        return magnetic_output(eq, physical_var(eq), console);
    }
};

TEST(SurfaceLevels, StartNextToTheAxisAndFallOnEveryGrid) {
    const std::vector<double> levels = surface_levels(129, 2.0);
    // A grid of n points has (3n - 3)/8 surfaces in whole numbers: 384/8 = 48 for n = 129.
    ASSERT_EQ(levels.size(), 48U);
    EXPECT_DOUBLE_EQ(levels[0], 1.98);
    EXPECT_DOUBLE_EQ(levels[1], 2.0 * 47 / 48);
    EXPECT_NEAR(levels[47], 2.0 / 48, 1e-15);
    // On finer grids the first level must move towards the axis to stay above the second. With 513
    // points there are 192 surfaces and the second lies at 191/192 = 0.9948, so a first level of
    // 0.99 would be out of order.
    EXPECT_DOUBLE_EQ(surface_levels(513, 1.0)[0], 0.995);
    EXPECT_DOUBLE_EQ(surface_levels(1025, 1.0)[0], 0.9975);
    EXPECT_DOUBLE_EQ(surface_levels(2049, 1.0)[0], 0.9999);
    // 7 is the smallest grid with two surfaces, 18/8 = 2, so `psival[1]` exists from here on.
    for (int n = 7; n <= 4097; ++n) {
        const std::vector<double> psival = surface_levels(n, 1.0);
        ASSERT_TRUE(psival[0] < 1.0 && psival[0] > psival[1]) << n;
    }
}

TEST_F(Surfaces, SolovevHasItsExactSafetyFactor) {
    const MagneticOutput m = trace(solovev(129));
    // On the axis q = B0/√(ψ_RR ψ_zz). The second derivatives have the sizes 1.2346 and 0.5487,
    // which gives 2.5/0.8230 = 3.0375.
    EXPECT_NEAR(m.q.q_c / 3.0375, 1.0, 3e-3);
    EXPECT_NEAR(m.q.q_coef(0.5 * kPsi0) / 3.6607, 1.0, 1e-3);
    EXPECT_NEAR(m.q.qe / 4.6285, 1.0, 2e-2);
    // A rounding error beyond either end is no reason to stop.
    EXPECT_NEAR(m.q.q_coef(-1e-17), m.q.qe, 1e-12);
    EXPECT_NEAR(m.q.q_coef(kPsi0 + 1e-12), m.q.q_c, 1e-12);
}

TEST_F(Surfaces, CirclesHaveTheirTextbookGeometryAtAnySizeOfTheFlux) {
    // The tiny flux brings out any tolerance that is absolute instead of relative to the flux.
    for (const double psi0 : {0.5, 1e-6}) {
        SCOPED_TRACE(psi0);
        const MagneticOutput m = trace(circles(65, 1.0, psi0));
        const std::size_t k = 12;  // half the axis flux
        const FluxSurface& surface = m.traced.surfaces[k];
        const double r = std::sqrt(0.5);
        EXPECT_NEAR(surface.rleft, kR0 - r, 5e-4);
        EXPECT_NEAR(surface.rright, kR0 + r, 5e-4);
        EXPECT_NEAR(surface.qval * 2.0 * psi0 * std::sqrt(kR0 * kR0 - r * r) / (kR0 * kB0), 1.0,
                    1e-3);
        // q varies like (R0² - r²)^(-1/2), so (r/q) dq/dr = r²/(R0² - r²), here 0.5/8.5 = 0.059.
        EXPECT_NEAR(m.q.shear[k], r * r / (kR0 * kR0 - r * r), 3e-3);

        // Both components of the field fall like 1/R.
        const double rb = std::hypot(kR0 * kB0, 2.0 * psi0 * r);
        EXPECT_NEAR(m.extrema[k].bmax, rb / (kR0 - r), 2e-3);
        EXPECT_NEAR(m.extrema[k].boot_bmin, rb / (kR0 + r), 2e-3);
        EXPECT_NEAR(m.extrema[k].boot_r_of_bmin, kR0 + r, 1e-3);
        for (const SurfacePoint& p : surface.points) {
            ASSERT_NEAR(p.viscosity, -1.5 * p.point.z / p.point.x, 1e-2);
        }

        const BootstrapInputs& inputs = m.bootstrap_inputs[k];
        // Despite its name this is compared with the minor radius r, not with the circumference
        // 2πr.
        EXPECT_NEAR(inputs.surf_length, r, 5e-4);
        EXPECT_NEAR(inputs.inv_asp_ratio, r / kR0, 5e-4);
        EXPECT_NEAR(inputs.boot_rcenter, kR0, 1e-3);
        // 1/B² is R²/rb², and the mean of R² around the circle is R0² + r²/2 = 9.25. `bm2_ave`
        // carries a further factor r, which is divided out.
        EXPECT_NEAR(inputs.bm2_ave * square(rb) / r, kR0 * kR0 + 0.5 * r * r, 1e-2);
    }
}

TEST_F(Surfaces, TheShearIsExactForAQuadraticProfileOfNestedSurfaces) {
    // q = 1 + (R - R_axis)² over the outboard radii, so the shear is 2 (R - R_axis)²/q.
    FluxSurfaces traced = trace(circles(17, 1.0)).traced;
    const auto offset = [&](std::size_t k) { return traced.surfaces[k].rright - traced.axis.x; };
    for (std::size_t k = 0; k < traced.enq(); ++k)
        traced.surfaces[k].qval = 1.0 + square(offset(k));
    // Runs the shear calculation again on the safety factors just written into the surfaces.
    const QProfile q = q_profile(traced);
    for (std::size_t k = 0; k < traced.enq(); ++k) {
        EXPECT_NEAR(q.shear[k], 2.0 * square(offset(k)) / traced.surfaces[k].qval, 1e-12) << k;
    }

    // Surfaces that are not nested on the outboard side have no shear.
    const double second = traced.surfaces[1].rright;
    for (const double rright : {second, second - 0.01}) {
        // The outboard radius must grow strictly from one surface to the next, so an equal one is
        // refused as well as a smaller one. The message counts from 1: index 2 is surface 3, at
        // 4/6 of the axis flux 0.5, which is 0.333.
        traced.surfaces[2].rright = rright;
        EXPECT_THAT(stop_text([&] { q_profile(traced); }),
                    HasSubstr("flux surface 3 (psi = 0.333"));
    }
}

TEST_F(Surfaces, TrappedFractionsApproachTheLargeAspectRatioValues) {
    const Equilibrium eq = circles(65, 0.1, 1e-3);
    const DerivedFields fields = physical_var(eq);
    const MagneticOutput m = magnetic_output(eq, fields, console);
    const BootstrapInputs& inputs = m.bootstrap_inputs[12];
    // The known limit for a small inverse aspect ratio ε is 1.46 √ε; on this surface ε is about
    // 0.024.
    EXPECT_NEAR(inputs.eff_trap / (1.46 * std::sqrt(inputs.inv_asp_ratio)), 1.0, 0.02);

    const Field trapped = get_trapped(eq, fields, m.traced, m.extrema);
    const double epsilon = eq.grid.x_coord(53) / kR0 - 1.0;
    // The local value is √(1 - B/Bmax). With B falling like 1/R, the outboard midplane gives 1 -
    // (1 - ε)/(1 + ε) = 2ε/(1 + ε). The inboard point below sits at Bmax itself, so almost nothing
    // is trapped there.
    EXPECT_NEAR(trapped(53, 33), std::sqrt(2.0 * epsilon / (1.0 + epsilon)), 1e-3);
    EXPECT_LT(trapped(13, 33), 0.01);
    EXPECT_EQ(trapped(33, 33), 0.0);
    EXPECT_EQ(trapped(62, 33), -1.0);  // inside the boundary, beyond the outermost surface
    EXPECT_EQ(trapped(1, 1), -1.0);
}

TEST_F(Surfaces, ThePlasmaOfASurfaceComesFromTheProfilesOnlyAtRest) {
    settings.pe_ov_p = 0.75;
    Equilibrium eq = circles(17, 1.0);
    FluxSurface surface = trace(eq).traced.surfaces[3];
    const auto inputs_at = [&](double psi) {
        surface.psival = psi;
        return bootstrap_setup(eq.profiles(), surface, 4.0);
    };
    const BootstrapInputs in = inputs_at(0.25);
    EXPECT_NEAR(in.boot_pe + in.boot_pi, eq.profiles().pofpsi(0.25), 1e-6);
    EXPECT_NEAR(in.boot_ne * in.boot_te * settings.ev, in.boot_pe, 1e-6);
    // Both species have the same density, so the temperatures are in the ratio of the pressures,
    // 0.75/0.25 = 3.
    EXPECT_NEAR(in.boot_te / in.boot_ti, 3.0, 1e-12);
    const double difference = (inputs_at(0.2501).boot_ti - inputs_at(0.2499).boot_ti) / 2e-4;
    EXPECT_NEAR(in.boot_tiprim / difference, 1.0, 1e-5);

    // `inputs_at` asks `eq` for its profiles at each call, so the change takes effect in the next
    // line, where the inputs must stay 0 for a moving plasma.
    eq.settings.static_equi = false;
    EXPECT_EQ(inputs_at(0.25).boot_ne, 0.0);
}

TEST_F(Surfaces, AveragesWeighByTheVolumeBetweenSurfaces) {
    const Equilibrium eq = circles(33, 1.0);
    const DerivedFields fields = physical_var(eq);
    const MagneticOutput m = magnetic_output(eq, fields, console);
    const FieldSpline radius(eq.grid,
                             make_field(eq.grid, [&](int i, int) { return eq.grid.x_coord(i); }));
    const std::size_t k = 6;  // r² = 1/2
    // The volume gives each arc a weight proportional to R, so the mean of R is (R0² + r²/2)/R0 =
    // 3.083. The average in the next line weighs all arcs alike and gives R0.
    EXPECT_NEAR(surf_ave(m.averages, radius)[k], kR0 + 0.25 / kR0, 1e-3);
    EXPECT_NEAR(get_thing_ave(m.traced, m.traced.bscoef_bpol, radius, 0.0)[k], kR0, 1e-3);
    // With constant F, J·B = F P' everywhere.
    EXPECT_NEAR(get_jparb(m.averages, eq.grid, fields)[k] / (kR0 * kB0 * kPressureSlope), 1.0,
                1e-3);
}

TEST_F(Surfaces, NormalVelocityIsSampledWhereQHasTheValueAskedFor) {
    Equilibrium eq = solovev(65);
    DerivedFields fields = physical_var(eq);
    const MagneticOutput at_rest = magnetic_output(eq, fields, console);
    eq.settings.vnorm = {{1.0, "low"},
                         {3.6607, "half"},
                         {at_rest.traced.surfaces.front().qval, "first"},
                         {at_rest.traced.surfaces.back().qval, "last"},
                         {9.0, "high"}};
    fields.vx = Field(65, 65, 100.0);

    const auto flows = normal_velocities(eq, fields, at_rest.traced, at_rest.q);
    // q runs from about 3.04 on the axis to about 4.63 at the edge, so the entries 1.0 and 9.0
    // occur nowhere and are left out. The values of the first and the last surface still count as
    // inside the range.
    ASSERT_EQ(flows.size(), 3U);
    EXPECT_NEAR(flows[0].psi, 0.5 * kPsi0, 1e-3);
    EXPECT_NEAR(flows[1].psi, at_rest.traced.surfaces.front().psival, 1e-5);
    EXPECT_NEAR(flows[2].psi, at_rest.traced.surfaces.back().psival, 1e-5);
    for (const FlowSample& s : flows[0].samples) ASSERT_NEAR(solovev_flux(s.point), 0.25, 2e-3);
    // The normal points towards the axis. A uniform `vx` of 100 therefore gives -100 at sample 0
    // on the outboard side and runs along the normal at sample 100 on the inboard side.
    EXPECT_NEAR(flows[0].samples[0].vnorm, -100.0, 1e-6);
    EXPECT_NEAR(flows[0].samples[100].v_ratio, 1.0, 1e-6);
}

TEST_F(Surfaces, AFailedRayIsSearchedAgainFromTheAxis) {
    const Equilibrium eq = circles(33, 1.0);
    // The first search starts 0.009 m from the axis, which is outside this surface.
    const FieldSpline psi(eq.grid, eq.fields.psi);
    for (const RayHit& hit : trace_surface(eq, psi, 0.9999 * kPsi0)) {
        ASSERT_NEAR(psi(hit.point), 0.9999 * kPsi0, 1e-6);
    }
    // This flux would lie at r = √1.5 = 1.22 m, beyond the half width of the box, 1.1 m.
    EXPECT_THAT(stop_text([&] { trace_surface(eq, psi, -0.25); }),
                HasSubstr("psi = -0.25 is open at the angle 0.0: the box (x_size, z_size) must "
                          "hold the plasma"));

    // The stop names the keys of the box in use; a G-EQDSK file decides before a fitted box.
    const struct {
        bool input_eqdsk;
        bool box_fitted;
        const char* advice;
    } boxes[] = {
        {false, true,
         "the box that grid_type fits to the boundary must hold the plasma: choose a grid_type "
         "from 0 to 3 and a box of your own with x_size, z_size, rcenter and zcenter"},
        {true, false,
         "the box that comes from eqdsk_file must hold the plasma: a grid_type from -10 to -13 "
         "fits it to the boundary, one from 0 to 3 takes the file's own; choose the other kind"},
        {true, true, "the box that comes from eqdsk_file must hold the plasma"},
    };
    for (const auto& box : boxes) {
        Equilibrium in_box = eq;
        in_box.settings.input_eqdsk = box.input_eqdsk;
        in_box.settings.box_fitted = box.box_fitted;
        EXPECT_THAT(stop_text([&] { trace_surface(in_box, psi, -0.25); }),
                    HasSubstr(concat("is open at the angle 0.0: ", box.advice)));
    }
}

TEST_F(Surfaces, TheZeroContourRepeatsAndCountsItsMisses) {
    Equilibrium eq = circles(33, 1.0);
    for (const RayHit& hit : plasma_boundary(eq, console)) ASSERT_NEAR(hit.r, 1.0, 2e-3);
    EXPECT_EQ(err.str(), "");

    for (int j = 17; j <= 33; ++j) eq.fields.psi(17, j) = 0.4;  // open towards the top
    const std::vector<RayHit> hits = plasma_boundary(eq, console);
    // Ray 50 of the 200 steps around the circle points straight up, where the flux no longer
    // reaches 0. A ray that misses takes over the radius of the ray before it, and ray 100 on the
    // far side is unaffected.
    EXPECT_EQ(hits[50].r, hits[49].r);
    EXPECT_NEAR(hits[100].r, 1.0, 2e-3);
    EXPECT_THAT(err.str(), HasSubstr("3 of the 201 rays"));
}

TEST_F(Surfaces, TinyGridsAndMissingFieldsGiveFiniteAnswers) {
    for (const FieldLaw law : {FieldLaw::power, FieldLaw::none}) {
        for (const int n : {3, 5, 7, 9}) {
            SCOPED_TRACE(concat("n = ", n, ", f_opt = ", code(law)));
            settings.f_opt = law;
            settings.vnorm = {{0.0, "zero"}};
            const MagneticOutput m = trace(circles(n, 1.0));
            // Whole-number division gives 0, 1, 2 and 3 surfaces, so n = 3 tests the case of no
            // surface at all.
            EXPECT_EQ(std::ssize(m.extrema), (3 * n - 3) / 8);
            // One infinite or undefined term makes the whole sum so, which lets a single check at
            // the end cover them all.
            double sum = m.q.q_c + m.q.qe + m.q.q_coef(0.1);
            for (std::size_t k = 0; k < m.traced.enq(); ++k) {
                sum += m.q.shear[k] + m.extrema[k].bmax + m.traced.surfaces[k].points[9].viscosity;
            }
            EXPECT_TRUE(std::isfinite(sum));
        }
    }
}

TEST_F(Surfaces, AFluxWithoutAMaximumHasNoSurfaces) {
    Equilibrium eq = circles(17, 1.0);
    // A flux of 0 everywhere is reported on the error stream and yields no surfaces; the safety
    // factor can still be asked for and is 0.
    eq.fields.psi = Field(17, 17);
    const MagneticOutput m = trace(eq);
    EXPECT_EQ(m.traced.enq(), 0U);
    EXPECT_EQ(m.q.q_coef(0.0), 0.0);
    EXPECT_THAT(err.str(), HasSubstr("no positive maximum"));
}

}  // namespace
}  // namespace nuva::test
