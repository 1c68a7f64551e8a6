#include "output/geqdsk_writer.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/constants.h"
#include "output/flux_map.h"
#include "output/geqdsk_layout.h"
#include "output/result_files.h"
#include "output/summary_block.h"

namespace nuva {
namespace {

using Reals = std::vector<double>;

constexpr NumberForm kRealForm = scientific_form(geqdsk::kRealWidth, 9);

/// What sets one layout apart from the other.
struct Layout {
    std::string file;
    Reals after_rleft;   ///< the rest of the first line of reals
    Reals current_line;  ///< the third
    Reals zmaxis_line;   ///< the fourth
    Reals limiter;       ///< pairs R, z; without any, their count is left out too
};

/// The k-th name (from 1) of "a, b, c".
std::string_view nth_name(std::string_view names, std::size_t k) {
    for (; k > 1; --k) names.remove_prefix(names.find(", ") + 2);
    return names.substr(0, names.find(", "));
}

/// `names` tells what the values are: one name for each, which may end with names left over, or
/// one for a list.
void write_reals(OutputFile& file, std::string_view names, const Reals& values) {
    const auto count = static_cast<std::size_t>(std::ranges::count(names, ',') + 1);
    const bool named_each = count > 1 && values.size() <= count;
    std::string line;
    for (std::size_t k = 1; k <= values.size(); ++k) {
        const double value = file.checked(values[k - 1], Precision::full, [&] {
            return Quantity{
                named_each ? std::string(nth_name(names, k)) : concat(names, " entry ", k), ""};
        });
        kRealForm.append(line, value);
        if (k % geqdsk::kRealsPerLine == 0 || k == values.size()) {
            file.write(line += '\n');
            line.clear();
        }
    }
}

std::string integer_field(std::integral auto value, int width) {
    return right_justified(to_text(value), width);
}

/// A file that the run read is replaced only with the other files of a run that succeeds, and
/// after them, so that no failure of theirs finds it replaced.
OutputFile open_geqdsk(const std::string& name, const Settings& settings,
                       FileReplacement& final_files) {
    std::error_code absent;  // a file that is not there was not read
    if (settings.input_eqdsk && std::filesystem::equivalent(settings.eqdsk_file, name, absent)) {
        return final_files.open_last(name);
    }
    return OutputFile(name);
}

Reals boundary_points(const Boundary& boundary) {
    Reals pairs;
    for (int k = 1; k <= kROfThetaPoints; ++k) {
        const BoundaryPoint point = boundary.radius_theta(k * kTwoPi / kROfThetaPoints);
        pairs.insert(pairs.end(), {point.x, point.z});
    }
    return pairs;
}

void write_geqdsk(const Layout& layout, const Equilibrium& eq, const QProfile& q,
                  const GlobalQuantities& global, FileReplacement& final_files) {
    const Grid& grid = eq.grid;
    const Point low = grid.lower_left();
    const Point high = grid.upper_right();
    const Profiles profiles = eq.profiles();
    const double r0 = eq.settings.rmajor;
    const double psi_axis = eq.psi_axis();
    OutputFile file = open_geqdsk(layout.file, eq.settings, final_files);

    // Several laws change their case just above the axis flux, so the first entry is exactly there.
    const auto write_profile = [&](std::string_view name, const auto& profile) {
        Reals values;
        for (int k = grid.nx(); k >= 1; --k) {
            values.push_back(profile(psi_axis * fraction_of_way(k, grid.nx())));
        }
        write_reals(file, name, values);
    };

    file.write(right_justified(" NUVA    00/00/00      #000000,00000ms", geqdsk::kLabelWidth));
    file.write(right_justified("20050802", geqdsk::kDateWidth));
    for (const int size : {3, grid.nx(), grid.nz()})
        file.write(integer_field(size, geqdsk::kSizeWidth));
    file.write("\n");

    Reals box_line{high.x - low.x, high.z - low.z, r0, low.x};
    box_line.insert(box_line.end(), layout.after_rleft.begin(), layout.after_rleft.end());
    write_reals(file, "rdim, zdim, rcentr, rleft, zmid", box_line);
    write_reals(file, "rmaxis, zmaxis, simag, sibry, bcentr",
                {eq.axis().x, eq.axis().z, psi_axis, 0.0, profiles.bzero(0.0)});
    write_reals(file, "current, simag, xdum, rmaxis, xdum", layout.current_line);
    write_reals(file, "zmaxis, xdum, sibry, xdum, xdum", layout.zmaxis_line);

    write_profile("fpol", [&](double psi) { return r0 * profiles.bzero(psi); });
    write_profile("pres", [&](double psi) { return profiles.pofpsi(psi); });
    write_profile("ffprim", [&](double psi) {
        return r0 * r0 * profiles.bzero(psi) * profiles.dbzerodpsi(psi);
    });
    write_profile("pprime", [&](double psi) { return profiles.dpdpsi(psi); });
    write_reals(file, "psirz", uniform_flux_map(eq));
    write_profile("qpsi", q.q_coef);

    file.write(integer_field(kROfThetaPoints, geqdsk::kCountWidth));
    if (!layout.limiter.empty())
        file.write(integer_field(layout.limiter.size() / 2, geqdsk::kCountWidth));
    file.write("\n");
    write_reals(file, "rbbbs, zbbbs", boundary_points(eq.boundary));
    write_reals(file, "rlim, zlim", layout.limiter);

    outmksa(file, eq, q, global);
    file.close();
}

}  // namespace

void eqdskwrite3(const Equilibrium& equilibrium, const QProfile& q, const GlobalQuantities& global,
                 FileReplacement& final_files) {
    const Point low = equilibrium.grid.lower_left();
    const Point high = equilibrium.grid.upper_right();
    const Point axis = equilibrium.axis();
    const double middle = equilibrium.grid.x_coord(equilibrium.grid.nx() / 2);
    write_geqdsk(
        {.file = kGeqdskFile,
         .after_rleft = {0.5 * (low.z + high.z)},
         .current_line = {global.curr, equilibrium.psi_axis(), 0.0, axis.x, 0.0},
         .zmaxis_line = {axis.z, 0.0, 0.0, 0.0, 0.0},
         .limiter = {low.x, low.z, middle, low.z, middle, high.z, high.x, high.z, high.x, low.z}},
        equilibrium, q, global, final_files);
}

void eqdskwrite4(const Equilibrium& equilibrium, const QProfile& q, const GlobalQuantities& global,
                 FileReplacement& final_files) {
    write_geqdsk({.file = kGeqdskInputFile,
                  .after_rleft = {},
                  .current_line = {-global.curr},
                  .zmaxis_line = {equilibrium.axis().z},
                  .limiter = {}},
                 equilibrium, q, global, final_files);
}

}  // namespace nuva
