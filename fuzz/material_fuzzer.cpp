// The material calculator on arbitrary input through its one entry,
// calculate(text, options), which reads solutions and buffers too, and all
// three reports. The first byte picks the options (a density given or not,
// and extreme wavelengths, thicknesses and SLDs to match, all within their
// ranges); the rest is the formula, read also as a batch line. Whatever it
// is: an error or warning is one clean line (what it repeats of the input
// escaped) with a column inside the input, a
// refusal's suggested spelling is not refused again for the same reason, and
// a result holds only finite numbers, prints none that is not finite, gives
// JSON that parses and a table row of thirteen cells, as a bad line's row
// does. A number that is not finite is looked for as a word of the text, not
// as letters inside one ("resonance") or a word of the input (NaN, sodium
// nitride). The seeds hold the isotope notation (Li[6], ⁶Li, T), the inputs
// it refuses (6LiF, (6Li)F, H 2 O, H₂0) and the hydrate's dots.

#include "fuzz_checks.h"
#include "json_reader.h"

#include "data/fill_units.h"
#include "material/material.h"
#include "reports/report.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const std::string& what, std::string_view input)
{
    fuzz_checks::fail("material_fuzzer", what, input);
}

void check_error(const material::Error& e, std::string_view input)
{
    if (e.message.empty() || !fuzz_checks::clean_text(e.message))
        fail("the error is not one clean line: '" + e.message + "'", input);
    if (e.column > input.size() + 1)
        fail("the error's column " + std::to_string(e.column) + " is past the input", input);
}

// A suggested spelling must lead on: parsed, it is read, or refused for
// another reason or at another place.
void check_fix(const material::Error& e, std::string_view input)
{
    if (e.fix.empty() || e.column == 0)
        return;
    auto again = material::parse_formula(e.fix);
    if (!again && again.error().column == e.column && again.error().message == e.message)
        fail("the suggested '" + e.fix + "' is refused as the input was: " + e.message, input);
}

void check_warnings(const material::Material& m, std::string_view input)
{
    for (const material::Diagnostic& w : m.warnings) {
        if (w.kind != material::DiagnosticKind::warning)
            fail("a warning of another kind: " + w.message, input);
        check_error(w, input);
    }
}

void check_error_row(const material::Error& e, std::string_view input)
{
    std::string row;
    material::append_batch_error_row(row, 7, input, e, material::batch_xray_cells(material::STORE_XRAY_ENERGIES));
    std::size_t tabs = 0;
    for (char c : row)
        tabs += c == '\t';
    if (tabs != 12 || row.back() != '\n' || row.find('\n') != row.size() - 1)
        fail("a bad line's row does not have thirteen cells on one line: " + row, input);
    if (!json::parse(material::batch_json_error(7, input, e)))
        fail("a bad line's JSON does not parse", input);
}

void finite(double v, const char* what, std::string_view input)
{
    if (!std::isfinite(v))
        fail(std::string(what) + " is not finite", input);
}

void finite(const std::optional<double>& v, const char* what, std::string_view input)
{
    if (v)
        finite(*v, what, input);
}

void check_values(const material::Material& m, std::string_view input)
{
    finite(m.density, "density", input);
    finite(m.molar_mass, "molar mass", input);
    finite(m.formula_units_per_cm3, "formula units", input);
    finite(m.atoms_per_cm3, "atoms", input);
    finite(m.electrons_per_A3, "electrons", input);
    if (!(m.density > 0 && m.molar_mass > 0))
        fail("density or molar mass not above 0", input);
    double fractions = 0;
    for (const material::Component& c : m.composition) {
        finite(c.count, "count", input);
        finite(c.mass_fraction, "mass fraction", input);
        fractions += c.mass_fraction;
    }
    if (std::fabs(fractions - 1) > 1e-9)
        fail("mass fractions add up to " + std::to_string(fractions), input);
    const material::NeutronResult& n = m.neutron;
    for (const auto& v : {n.b_coh_sum,
             n.sld,
             n.sld_imag,
             n.critical_q,
             n.sigma_coh,
             n.sigma_inc,
             n.sigma_abs,
             n.Sigma_coh,
             n.Sigma_inc,
             n.Sigma_abs,
             n.Sigma_total,
             n.penetration_abs,
             n.penetration_abs_inc,
             n.penetration,
             n.transmission_abs,
             n.transmission_abs_inc,
             n.transmission})
        finite(v, "a neutron value", input);
    finite(n.energy_meV, "energy", input);
    finite(n.velocity_m_per_s, "velocity", input);
    const material::D2OMatch& d = m.d2o_match;
    finite(d.sld_h2o, "SLD of H2O", input);
    finite(d.sld_d2o, "SLD of D2O", input);
    finite(d.d2o_volume_fraction, "D2O fraction", input);
    for (const material::XrayResult& x : m.xray) {
        for (const auto& v : {x.mu_over_rho,
                 x.mu,
                 x.attenuation_length,
                 x.transmission,
                 x.sigma,
                 x.sld,
                 x.sld_imag,
                 x.delta,
                 x.beta,
                 x.critical_angle_mrad,
                 x.critical_q})
            finite(v, "an X-ray value", input);
        if (x.transmission && (*x.transmission < 0 || *x.transmission > 1))
            fail("a transmission outside 0 to 1", input);
    }
    for (const auto& t : {n.transmission_abs, n.transmission_abs_inc, n.transmission})
        if (t && (*t < 0 || *t > 1))
            fail("a transmission outside 0 to 1", input);
}

void check_text(const std::string& text, const char* report, std::string_view input)
{
    const std::string bad = fuzz_checks::non_finite_word(text, input);
    if (!bad.empty())
        fail(std::string(report) + " prints '" + bad + "':\n" + text, input);
    if (!fuzz_checks::clean_lines(text, true))
        fail(std::string(report) + " is not clean lines of UTF-8:\n" + text, input);
}

constexpr double densities[] = {1e-6, 0.5, 2.2, 1000};
constexpr double wavelengths[] = {0.001, 1.798, 4, 1000};
constexpr double thicknesses[] = {1e-9, 0.1, 1, 1e4};
constexpr double targets[] = {-1000, -0.56, 3, 1000};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fill_element_store();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return -1;
    const unsigned pick = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    material::Options o;
    if (pick & 0x01)
        o.density = densities[(pick >> 1) & 3];
    o.wavelength_A = wavelengths[(pick >> 3) & 3];
    o.thickness_cm = thicknesses[(pick >> 5) & 3];
    if (pick & 0x80)
        o.match_sld = targets[(pick >> 1) & 3];

    auto line = material::parse_batch_line(input);
    if (!line)
        check_error(line.error(), input);

    auto parsed = material::parse_formula(input);
    if (!parsed) {
        check_error(parsed.error(), input);
        check_fix(parsed.error(), input);
        check_error_row(parsed.error(), input);
    }
    // Through the engine's one entry, as every caller goes: solutions too.
    auto result = material::calculate(input, o);
    if (!result) {
        check_error(result.error(), input);
        check_error_row(result.error(), input);
        return 0;
    }
    const material::Material& m = result.value();
    check_values(m, input);
    check_warnings(m, input);
    if (!json::parse(material::batch_json_line(7, m)))
        fail("the batch's JSON line does not parse", input);

    const std::string sheet = material::text_sheet(m);
    check_text(sheet, "the sheet", input);
    for (auto layout : {material::JsonLayout::indented, material::JsonLayout::one_line}) {
        const std::string json_text = material::json_object(m, layout);
        check_text(json_text, "the JSON", input);
        if (!json::parse(json_text))
            fail("the JSON does not parse:\n" + json_text, input);
    }
    std::string row;
    material::append_batch_row(row, m, 1);
    check_text(row, "the table row", input);
    std::size_t tabs = 0;
    for (char c : row)
        tabs += c == '\t';
    if (tabs != 12 || row.back() != '\n')
        fail("the table row does not have thirteen cells: " + row, input);
    return 0;
}
