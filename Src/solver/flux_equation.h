// The Grad-Shafranov equation with flow at one grid point:
//
//     L[1 - Φ²/ρ] ψ + μ Q = 0,
//     Q = Φ' v·B/√μ + R Ω' ρ vφ + I' Bφ/(√μ R) + ρ H' - ρ^γ S'/(γ - 1),
//
// with the operator L of geometry/delta_star.h. In vacuum L[1] ψ = 0.
#pragma once

#include "profiles/profiles.h"
#include "solver/iteration.h"

namespace nuva {

/// How the density is carried to the faces of a cell.
enum class FaceDensity { limited, averaged };

/// The equation under the profiles of one sweep.
struct FluxEquation {
    const Grid& grid;
    Profiles profiles;
    FaceDensity face_density = FaceDensity::limited;

    PointEquation at(const Field& psi, const Field& rho, int i, int j, bool vacuum) const;
};

}  // namespace nuva
