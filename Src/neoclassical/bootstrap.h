// The bootstrap current and the parallel resistivity on every flux surface, by two models. Each
// fills its own columns of the bootstrap table. docs/bootstrap.md shows how to call them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "neoclassical/bootstrap_surfaces.h"
#include "neoclassical/neoclass.h"

namespace nuva {

/// A surface on which a model has no result, and has stored 0.
struct SurfaceFailure {
    std::size_t surface = 0;  ///< index into the surfaces
    std::string reason;
    std::optional<NeoclassStatus> status_flag{};  ///< of the moment method
};

/// The Sauter fits, for singly charged ions with as much carbon as the Zeff profile implies.
[[nodiscard]] std::vector<SurfaceFailure> get_bootstrap2(const Profiles& profiles,
                                                         std::span<const BootstrapSurface> surfaces,
                                                         BootstrapTable& table);

/// What the moment method is given for one surface.
NeoclassInput neoclass_input(const Profiles& profiles, const BootstrapSurface& surface,
                             double p_eps = 0.0);

/// The moment method, for pure deuterium. The viscosity is that of the banana regime; a positive
/// `p_eps` joins to it the Pfirsch-Schlüter viscosity of a circular surface.
[[nodiscard]] std::vector<SurfaceFailure> get_bootstrap_neoclass(
    const Profiles& profiles, std::span<const BootstrapSurface> surfaces, BootstrapTable& table,
    double p_eps = 0.0);

}  // namespace nuva
