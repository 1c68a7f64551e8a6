#include "neoclassical/transport.h"

#include "neoclassical/parallel_balance.h"

namespace nuva {
namespace {

constexpr std::size_t kParticles = 0;
constexpr std::size_t kHeat = 1;

double energy_density(const Species& s) { return s.charge_density * s.temperature * kJoulePerKev; }

/// The parallel flows of one drive with the current and the radial fluxes that go with them. The
/// fluxes of the electric field and of external forces have a banana-plateau part only.
struct Response {
    SpeciesMoments flows;
    double jb = 0.0;
    std::vector<FluxParts> particles;
    std::vector<FluxParts> heat;
};

/// Answers each drive on one surface. The problem is linear, so the drives do not interact.
class LinearResponse {
  public:
    LinearResponse(const NeoclassInput& input, std::span<const Species> species,
                   std::span<const MomentMatrix> viscosity, const ParallelBalance& balance)
        : input_(input), species_(species), viscosity_(viscosity), balance_(balance) {}

    /// The vector g: the poloidal flow <B²>u_θ of a species that has the given gradients [keV per
    /// unit ρ] and no parallel flow.
    Moments gradient_drive(const Species& s, double pressure_per_particle,
                           double temperature) const {
        const double scale = input_.f_hat * kJoulePerKev / s.charge();
        return {scale * pressure_per_particle, scale * temperature, 0.0};
    }

    /// `drive` holds g for each species.
    Response to_gradients(const SpeciesMoments& drive) const {
        SpeciesMoments rhs(drive.size());
        for (std::size_t s = 0; s < drive.size(); ++s) rhs[s] = viscosity_[s] * drive[s];
        Response response = respond(rhs, drive);

        // Friction between the diamagnetic flows, and between the return flows that close them.
        const SpeciesMoments friction = balance_.friction_force(drive);
        const double ps_factor = input_.f_hat * (input_.inv_b2_avg - 1.0 / input_.b2_avg);
        const double classical_factor = input_.grad_rho2_b2_avg / input_.f_hat;
        for (std::size_t s = 0; s < drive.size(); ++s) {
            set_flux(response, &FluxParts::pfirsch_schlueter, s, ps_factor * friction[s]);
            set_flux(response, &FluxParts::classical, s, classical_factor * friction[s]);
        }
        return response;
    }

    /// `force(species)` gives the moments of <F·B>.
    template <class Force>
    Response to_force(Force force) const {
        SpeciesMoments rhs;
        for (const Species& s : species_) rhs.push_back(-1.0 * force(s));
        return respond(rhs, SpeciesMoments(species_.size()));
    }

  private:
    /// Solves for the flows. Viscosity acts on their poloidal part, u + g.
    Response respond(const SpeciesMoments& rhs, const SpeciesMoments& drive) const {
        const std::vector<FluxParts> no_flux(species_.size());
        Response response{balance_.solve(rhs), 0.0, no_flux, no_flux};
        for (std::size_t s = 0; s < species_.size(); ++s) {
            const Moments& u = response.flows[s];
            response.jb += species_[s].charge() * species_[s].charge_density * u[kParticles];
            set_flux(response, &FluxParts::banana_plateau, s,
                     -input_.f_hat / input_.b2_avg * (viscosity_[s] * (u + drive[s])));
        }
        return response;
    }

    /// A force moves particles across the surfaces, and its second moment moves heat.
    void set_flux(Response& response, double FluxParts::*part, std::size_t s,
                  const Moments& force) const {
        const Species& species = species_[s];
        response.particles[s].*part = force[kParticles] / species.charge();
        response.heat[s].*part =
            force[kHeat] / species.charge() * species.temperature * kJoulePerKev;
    }

    const NeoclassInput& input_;
    std::span<const Species> species_;
    std::span<const MomentMatrix> viscosity_;
    const ParallelBalance& balance_;
};

/// Row b of each matrix is the response to a unit logarithmic gradient of species b alone.
void fill_transport_matrices(Transport& transport, const LinearResponse& linear,
                             std::span<const Species> species) {
    const auto fill_row = [&](std::size_t b, const Moments& unit_gradient_drive,
                              PairTable<double>& diffusion, PairTable<double>& conductivity) {
        SpeciesMoments drive(species.size());
        drive[b] = unit_gradient_drive;
        const Response response = linear.to_gradients(drive);
        for (std::size_t a = 0; a < species.size(); ++a) {
            diffusion(b, a) = response.particles[a].gradient_driven() / species[a].charge_density;
            conductivity(b, a) = response.heat[a].gradient_driven() / energy_density(species[a]);
        }
        return response.jb;
    };

    transport.diffusion_p = transport.diffusion_t = transport.heat_conductivity_p =
        transport.heat_conductivity_t = PairTable<double>(species.size());
    for (std::size_t b = 0; b < species.size(); ++b) {
        const Species& s = species[b];
        transport.species_transport[b].bootstrap_jb_p =
            fill_row(b, linear.gradient_drive(s, -s.temperature, 0.0), transport.diffusion_p,
                     transport.heat_conductivity_p);
        transport.species_transport[b].bootstrap_jb_t =
            fill_row(b, linear.gradient_drive(s, 0.0, -s.temperature), transport.diffusion_t,
                     transport.heat_conductivity_t);
    }
}

FluxParts with_forced_parts(FluxParts parts, const FluxParts& field, const FluxParts& external) {
    parts.electric_field = field.banana_plateau;
    parts.external_force = external.banana_plateau;
    return parts;
}

/// Writes the fluxes of a species as a diffusion and as velocities.
void set_radial_velocities(SpeciesTransport& out, const Species& s, double diffusivity) {
    const double n = s.charge_density;
    const double density_gradient =
        (s.charge_pressure_gradient - n * s.temp_gradient) / s.temperature;
    out.species_diffusivity = diffusivity;
    out.convection_velocity =
        (out.particle_flux_parts.gradient_driven() + diffusivity * density_gradient) / n;
    out.eb_particle_velocity = out.particle_flux_parts.electric_field / n;
    out.eb_heat_velocity = out.heat_flux_parts.electric_field / energy_density(s);
}

}  // namespace

std::optional<Transport> neoclass_flow(const NeoclassInput& input, std::span<const Species> species,
                                       const Friction& friction,
                                       std::span<const MomentMatrix> viscosity_coef) {
    const auto balance =
        ParallelBalance::factorise(input.moment_order, species, friction, viscosity_coef);
    if (!balance) return std::nullopt;
    const LinearResponse linear(input, species, viscosity_coef, *balance);

    SpeciesMoments drive;
    for (const Species& s : species) {
        drive.push_back(
            linear.gradient_drive(s, s.charge_drive_gradient / s.charge_density, s.temp_gradient));
    }
    const Response gradients = linear.to_gradients(drive);
    const Response field = linear.to_force([&](const Species& s) {
        return Moments{s.charge() * s.charge_density * input.e_dot_b_avg, 0.0, 0.0};
    });
    const Response external = linear.to_force([](const Species& s) { return s.external_force; });

    Transport transport;
    transport.bootstrap_jb = gradients.jb;
    transport.external_jb = external.jb;
    transport.parallel_resistivity = field.jb == 0.0 ? 0.0 : input.e_dot_b_avg / field.jb;
    transport.species_transport.resize(species.size());
    fill_transport_matrices(transport, linear, species);

    const double per_b2 = 1.0 / input.b2_avg;
    for (std::size_t s = 0; s < species.size(); ++s) {
        SpeciesTransport& out = transport.species_transport[s];
        out.parallel_velocity = {gradients.flows[s], field.flows[s], external.flows[s]};
        out.poloidal_velocity = {per_b2 * (gradients.flows[s] + drive[s]), per_b2 * field.flows[s],
                                 per_b2 * external.flows[s]};
        out.particle_flux_parts =
            with_forced_parts(gradients.particles[s], field.particles[s], external.particles[s]);
        out.heat_flux_parts = with_forced_parts(gradients.heat[s], field.heat[s], external.heat[s]);
        set_radial_velocities(out, species[s], transport.diffusion_p(s, s));
    }
    return transport;
}

}  // namespace nuva
