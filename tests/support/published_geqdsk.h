// A reader that knows nothing but the published G-EQDSK layout, and shares no code with the
// program's own.
#pragma once

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace nuva::test {

class PublishedGeqdsk {
  public:
    explicit PublishedGeqdsk(const std::string& name) : file_(name) {
        const std::string sizes = next_line();
        nw = std::stoul(sizes.substr(52, 4));
        nh = std::stoul(sizes.substr(56, 4));
        header = reals(20);
        for (auto* profile : {&fpol, &pres, &ffprim, &pprime}) *profile = reals(nw);
        psirz = reals(nw * nh);
        qpsi = reals(nw);
        const std::string counts = next_line();
        boundary = reals(2 * std::stoul(counts.substr(0, 5)));
        limiter = reals(2 * std::stoul(counts.substr(5, 5)));
    }

    double rdim() const { return header[0]; }
    double zdim() const { return header[1]; }
    double rleft() const { return header[3]; }
    double zmid() const { return header[4]; }
    double simag() const { return header[7]; }
    double current() const { return header[10]; }

    /// The flux at a point inside the box, interpolated bilinearly.
    double flux(double r, double z) const {
        const double x = (r - rleft()) / rdim() * static_cast<double>(nw - 1);
        const double y = ((z - zmid()) / zdim() + 0.5) * static_cast<double>(nh - 1);
        const auto i = static_cast<std::size_t>(x);
        const auto j = static_cast<std::size_t>(y);
        const double u = x - static_cast<double>(i);
        const double v = y - static_cast<double>(j);
        const auto row = [&](std::size_t k) {
            return (1.0 - u) * psirz.at(k * nw + i) + u * psirz.at(k * nw + i + 1);
        };
        return (1.0 - v) * row(j) + v * row(j + 1);
    }

    /// The largest |ψ| on the boundary points, as a fraction of the axis flux.
    double boundary_error() const {
        double error = 0.0;
        for (std::size_t k = 0; k < boundary.size(); k += 2) {
            error = std::max(error, std::abs(flux(boundary[k], boundary[k + 1]) / simag()));
        }
        return error;
    }

    /// The toroidal current that a reader takes from the map, J = −Δ*ψ/(μ0 R) by second differences
    /// on the map's own grid, summed over the points inside the boundary.
    double map_current() const {
        constexpr double kMu0 = 4e-7 * 3.141592653589793;
        const double dr = rdim() / static_cast<double>(nw - 1);
        const double dz = zdim() / static_cast<double>(nh - 1);
        const auto psi = [&](std::size_t i, std::size_t j) { return psirz.at(j * nw + i); };
        double current = 0.0;
        for (std::size_t j = 1; j + 1 < nh; ++j) {
            for (std::size_t i = 1; i + 1 < nw; ++i) {
                const double r = rleft() + static_cast<double>(i) * dr;
                const double z = zmid() - 0.5 * zdim() + static_cast<double>(j) * dz;
                if (!inside_boundary(r, z)) continue;
                const double psi_rr = (psi(i + 1, j) - 2.0 * psi(i, j) + psi(i - 1, j)) / (dr * dr);
                const double psi_r = (psi(i + 1, j) - psi(i - 1, j)) / (2.0 * dr);
                const double psi_zz = (psi(i, j + 1) - 2.0 * psi(i, j) + psi(i, j - 1)) / (dz * dz);
                current -= (psi_rr - psi_r / r + psi_zz) / (kMu0 * r) * dr * dz;
            }
        }
        return current;
    }

    /// Whether a ray from the point crosses the boundary polygon an odd number of times.
    bool inside_boundary(double r, double z) const {
        bool inside = false;
        const std::size_t n = boundary.size();
        for (std::size_t k = 0, previous = n - 2; k < n; previous = k, k += 2) {
            const double r1 = boundary[k];
            const double z1 = boundary[k + 1];
            const double r2 = boundary[previous];
            const double z2 = boundary[previous + 1];
            if ((z1 > z) != (z2 > z) && r < r1 + (z - z1) * (r2 - r1) / (z2 - z1)) inside = !inside;
        }
        return inside;
    }

    std::size_t nw = 0;
    std::size_t nh = 0;
    std::vector<double> header, fpol, pres, ffprim, pprime, psirz, qpsi, boundary, limiter;

  private:
    std::string next_line() {
        std::string line;
        std::getline(file_, line);
        return line;
    }

    std::vector<double> reals(std::size_t count) {
        std::vector<double> values;
        std::string line;
        for (std::size_t k = 0; k < count; ++k) {
            if (k % 5 == 0) line = next_line();
            values.push_back(std::stod(line.substr(k % 5 * 16, 16)));
        }
        return values;
    }

    std::ifstream file_;
};

}  // namespace nuva::test
