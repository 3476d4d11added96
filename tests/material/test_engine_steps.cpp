// The engine's steps used on their own: a sample made once and each probe
// called on it must give what the one-shot calculation gives, so a curve
// over wavelengths or energies is the same numbers as many single answers.

#include "data/fill_units.h"
#include "input/element_values.h"
#include "input/numbers.h"
#include "material/contrast_match.h"
#include "material/material.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <string>

namespace {

using material::Material;
using material::Options;
using material::Sample;

class EngineSteps : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

Sample sample_of(std::string_view text)
{
    auto parsed = material::parse_formula(text);
    EXPECT_TRUE(parsed.ok()) << text;
    Sample s;
    if (parsed.ok()) {
        EXPECT_FALSE(
            material::make_sample(parsed.value(), text, std::nullopt, s, {material::H2O_DENSITY, material::D2O_DENSITY})
                .has_value())
            << text;
    }
    return s;
}

Material one_shot(std::string_view text, Options o)
{
    auto result = material::calculate(text, o);
    EXPECT_TRUE(result.ok()) << text << ": " << (result.ok() ? "" : result.error().text());
    return result.ok() ? result.value() : Material {};
}

void expect_same(const material::NeutronResult& a, const material::NeutronResult& b)
{
    EXPECT_EQ(a.wavelength_A, b.wavelength_A);
    EXPECT_EQ(a.energy_meV, b.energy_meV);
    EXPECT_EQ(a.velocity_m_per_s, b.velocity_m_per_s);
    EXPECT_EQ(a.b_coh_sum, b.b_coh_sum);
    EXPECT_EQ(a.sld, b.sld);
    EXPECT_EQ(a.sld_imag, b.sld_imag);
    EXPECT_EQ(a.critical_q, b.critical_q);
    EXPECT_EQ(a.sigma_coh, b.sigma_coh);
    EXPECT_EQ(a.sigma_inc, b.sigma_inc);
    EXPECT_EQ(a.sigma_abs, b.sigma_abs);
    EXPECT_EQ(a.Sigma_coh, b.Sigma_coh);
    EXPECT_EQ(a.Sigma_inc, b.Sigma_inc);
    EXPECT_EQ(a.Sigma_abs, b.Sigma_abs);
    EXPECT_EQ(a.Sigma_total, b.Sigma_total);
    EXPECT_EQ(a.penetration_abs, b.penetration_abs);
    EXPECT_EQ(a.penetration_abs_inc, b.penetration_abs_inc);
    EXPECT_EQ(a.penetration, b.penetration);
    EXPECT_EQ(a.transmission_abs, b.transmission_abs);
    EXPECT_EQ(a.transmission_abs_inc, b.transmission_abs_inc);
    EXPECT_EQ(a.transmission, b.transmission);
    EXPECT_EQ(a.unavailable.has_value(), b.unavailable.has_value());
}

// Samples with a resonant absorber, deuterium, a mixture, a sample whose
// neutron values are missing and one whose SLD is negative.
constexpr std::string_view samples[]
    = {"Gd2O3@7.41", "D2O@1.1044", "30%vol H2O@0.99705 // D2O@1.1044", "PoO2@9", "H2O@1", "Ca10(PO4)6(OH)2@3.16"};

TEST_F(EngineSteps, ASweepOverWavelengthsEqualsTheOneShotResults)
{
    for (std::string_view text : samples) {
        SCOPED_TRACE(std::string(text));
        const Sample sample = sample_of(text);
        for (double lambda = 0.5; lambda <= 20; lambda *= 1.37) {
            SCOPED_TRACE(lambda);
            Options o;
            o.wavelength_A = lambda;
            o.thickness_cm = 0.25;
            expect_same(material::neutron_at(sample, lambda, 0.25), one_shot(text, o).neutron);
        }
    }
}

TEST_F(EngineSteps, TheContrastMatchAndXraysOfASampleEqualTheOneShotResults)
{
    for (std::string_view text : samples) {
        SCOPED_TRACE(std::string(text));
        const Sample sample = sample_of(text);
        const Material m = one_shot(text, {});
        const material::D2OMatch d = material::contrast_match(sample, material::Waters {});
        EXPECT_EQ(d.sld_h2o, m.d2o_match.sld_h2o);
        EXPECT_EQ(d.sld_d2o, m.d2o_match.sld_d2o);
        EXPECT_EQ(d.target_sld, m.d2o_match.target_sld);
        EXPECT_EQ(d.d2o_volume_fraction, m.d2o_match.d2o_volume_fraction);
        ASSERT_EQ(m.xray.size(), 2u);
        for (const material::XrayResult& x : m.xray) {
            const material::XrayResult y = material::xray_at(sample, x.energy, 0.1);
            EXPECT_EQ(y.energy.keV, x.energy.keV);
            EXPECT_EQ(y.mu_over_rho, x.mu_over_rho);
            EXPECT_EQ(y.mu, x.mu);
            EXPECT_EQ(y.transmission, x.transmission);
            EXPECT_EQ(y.sigma, x.sigma);
        }
    }
}

// Pure H2O and pure D2O are mixtures too: a target of either water's own
// SLD is matched, at a fraction of exactly 0 or 1, and a hair beyond is not.
TEST_F(EngineSteps, TheContrastMatchReachesBothPureWaters)
{
    const material::D2OMatch waters = material::contrast_match(std::nullopt, material::Waters {});
    struct Case {
        double sld;
        double fraction;
        bool matchable;
    } cases[] = {
        {waters.sld_h2o, 0, true},
        {waters.sld_d2o, 1, true},
        {std::nextafter(waters.sld_h2o, -1e9), 0, false},
        {std::nextafter(waters.sld_d2o, 1e9), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sld);
        material::Waters w;
        w.match_sld = c.sld;
        const material::D2OMatch d = material::contrast_match(c.sld, w);
        ASSERT_TRUE(d.matchable && d.d2o_volume_fraction && d.match_sld);
        EXPECT_EQ(*d.matchable, c.matchable);
        EXPECT_EQ(d.match_sld->matchable, c.matchable);
        if (c.matchable) {
            EXPECT_EQ(*d.d2o_volume_fraction, c.fraction);
            EXPECT_EQ(d.match_sld->d2o_volume_fraction, c.fraction);
        }
    }
}

// The store's tables answer at their two lines and nowhere else; an energy
// they do not have is unavailable for every element, never a zero.
TEST_F(EngineSteps, TheStoresXraySourceAnswersOnlyAtItsLines)
{
    const material::XraySource& store = material::store_xray_source();
    EXPECT_TRUE(store.mass_attenuation(29, material::CU_KA.keV).has_value());
    EXPECT_TRUE(store.cross_section(42, material::MO_KA.keV).has_value());
    for (double keV : {1.0, 8.0, 10.0, 17.0, 30.0}) {
        SCOPED_TRACE(keV);
        EXPECT_FALSE(store.mass_attenuation(29, keV).has_value());
        EXPECT_FALSE(store.cross_section(29, keV).has_value());
    }
    EXPECT_FALSE(store.mass_attenuation(0, material::CU_KA.keV).has_value());
    EXPECT_FALSE(store.mass_attenuation(104, material::CU_KA.keV).has_value());
    EXPECT_FALSE(store.mass_attenuation(100, material::CU_KA.keV).has_value()); // the table's -1

    const material::XrayResult x
        = material::xray_at(sample_of("SiO2@2.2"), {10.0, "ten", "10 keV"}, 0.1, material::store_xray_source());
    EXPECT_FALSE(x.mu.has_value());
    EXPECT_FALSE(x.sigma.has_value());
    ASSERT_TRUE(x.unavailable.has_value());
    EXPECT_EQ(x.unavailable->probe, "ten");
    EXPECT_EQ(x.unavailable->kind, material::DiagnosticKind::unavailable);
    EXPECT_NE(x.unavailable->message.find("at 10 keV for Si (Z 14) and O (Z 8)"), std::string::npos)
        << x.unavailable->message;
}

TEST_F(EngineSteps, NuclidesAreKeyedByZAndMassNumber)
{
    EXPECT_EQ(material::nuclide_of_symbol("D"), DEUTERIUM);
    EXPECT_EQ(material::nuclide_of_symbol("H"), (Nuclide {1, 0}));
    EXPECT_EQ(material::nuclide_of_symbol("Lr"), (Nuclide {103, 0}));
    EXPECT_FALSE(material::nuclide_of_symbol("Xx").has_value());
    EXPECT_EQ(material::electrons_of(DEUTERIUM), 1);
    EXPECT_EQ(material::symbol_of(DEUTERIUM), "D");
    EXPECT_LT((Nuclide {1, 0}), DEUTERIUM);
    EXPECT_LT(DEUTERIUM, (Nuclide {2, 0}));
    EXPECT_NE(std::hash<Nuclide>()(DEUTERIUM), std::hash<Nuclide>()({1, 0}));
    // The store holds the natural elements and deuterium, nothing else yet.
    EXPECT_EQ(store_slot({26, 0}), 26);
    EXPECT_FALSE(store_slot({26, 56}).has_value());
    EXPECT_FALSE(store_slot({0, 0}).has_value());
    EXPECT_FALSE(store_slot({104, 0}).has_value());
}

// The written ranges are what the messages and the help show: each must
// read back as the limits the checks use, so a typo in either is caught.
TEST_F(EngineSteps, TheOptionTablesWrittenRangesAreItsLimits)
{
    std::set<std::string_view> flags;
    for (const material::OptionRange& option : material::OPTION_RANGES) {
        SCOPED_TRACE(std::string(option.flag));
        EXPECT_TRUE(flags.insert(option.flag).second);
        const std::size_t to = option.range.find(" to ");
        ASSERT_NE(to, std::string_view::npos);
        double lo = 0, hi = 0;
        const std::string_view hi_text = option.range.substr(to + 4);
        EXPECT_EQ(std::from_chars(option.range.data(), option.range.data() + to, lo).ptr, option.range.data() + to);
        std::from_chars(hi_text.data(), hi_text.data() + hi_text.size(), hi);
        EXPECT_EQ(lo, option.lo);
        EXPECT_EQ(hi, option.hi);
        EXPECT_NE(option.phrase.find(option.range), std::string_view::npos);
        EXPECT_EQ(&material::option_range(option.field), &option);

        // An option set through its field is read back and checked as its own.
        Options o;
        material::set_option(o, option.field, option.hi * 2 + 1);
        EXPECT_EQ(material::option_value(o, option.field), option.hi * 2 + 1);
        const auto e = material::check_options(o);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->field, option.field);
        EXPECT_EQ(e->message.find(option.name), 0u) << e->message;
        // The error's limits are written as the table writes them, as
        // users type numbers, not "1e-09".
        const std::string_view numbers = option.range.substr(0, option.range.find(' ', to + 4));
        EXPECT_EQ(e->fix.substr(0, numbers.size()), numbers) << e->fix;
    }
}

// Warnings and unavailable values are diagnostics of their own kind, each
// with the input it belongs to, so a window can put them by their field.
TEST_F(EngineSteps, WarningsAndUnavailableValuesSayTheirKindAndField)
{
    Options o;
    o.wavelength_A = 10; // beyond Gd's resonance table
    const Material gd = one_shot("Gd2O3@7.41", o);
    // The length held beyond the table's end, and the stored incoherent
    // cross-section that differs from the isotope table (the stored b′ is
    // not used: the table gives it).
    ASSERT_EQ(gd.warnings.size(), 2u);
    EXPECT_EQ(gd.warnings[0].kind, material::DiagnosticKind::warning);
    EXPECT_EQ(gd.warnings[0].field, material::Field::wavelength);
    EXPECT_EQ(gd.warnings[1].field, material::Field::formula);
    EXPECT_EQ(gd.warnings[1].fix, "151");

    const Material c = one_shot("C", {});
    ASSERT_EQ(c.warnings.size(), 1u);
    EXPECT_EQ(c.warnings[0].field, material::Field::density); // the store's density is the slip

    const Material po = one_shot("Po@9", {});
    ASSERT_EQ(po.unavailable.size(), 1u);
    EXPECT_EQ(po.unavailable[0].kind, material::DiagnosticKind::unavailable);
    EXPECT_EQ(po.unavailable[0].field, material::Field::result);
    EXPECT_EQ(po.unavailable[0].probe, "neutron");
}

// The one number reader, in each place's syntax: the formula's plain
// decimals, the window's fields and the command line's arguments.
TEST(Numbers, EachSyntaxReadsWhatItsPlaceAccepts)
{
    using material::NumberSyntax;
    // A value, or the reading's fault.
    enum class NumberStatus { ok, not_a_number, too_large, too_small };
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string_view text;
        NumberSyntax syntax;
        NumberStatus status;
        double value;
    } cases[] = {
        {"2.5", NumberSyntax::plain, NumberStatus::ok, 2.5},
        {".5", NumberSyntax::plain, NumberStatus::ok, 0.5},
        {"5.", NumberSyntax::plain, NumberStatus::not_a_number, 0},
        {"5.", NumberSyntax::decimal, NumberStatus::ok, 5},
        {".", NumberSyntax::decimal, NumberStatus::not_a_number, 0},
        {"1.2.3", NumberSyntax::decimal, NumberStatus::not_a_number, 0},
        {"0.1", NumberSyntax::plain, NumberStatus::ok, 0.1},
        {"1234567890.123456789", NumberSyntax::plain, NumberStatus::ok, 1234567890.123456789},
        {"1e3", NumberSyntax::plain, NumberStatus::not_a_number, 0},
        {"", NumberSyntax::plain, NumberStatus::not_a_number, 0},
        {"1e3", NumberSyntax::decimal, NumberStatus::ok, 1000},
        {"+2", NumberSyntax::decimal, NumberStatus::not_a_number, 0},
        {"+2", NumberSyntax::argument, NumberStatus::ok, 2},
        {"+", NumberSyntax::argument, NumberStatus::not_a_number, 0},
        {"2x", NumberSyntax::argument, NumberStatus::not_a_number, 0},
        {"inf", NumberSyntax::decimal, NumberStatus::ok, inf},
        {"1e999", NumberSyntax::argument, NumberStatus::too_large, inf},
        {"1e-999", NumberSyntax::decimal, NumberStatus::too_small, 0},
        {"-1e-999", NumberSyntax::argument, NumberStatus::too_small, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const material::NumberReading r = material::read_number(c.text, c.syntax);
        auto status_of = [](const material::NumberReading& reading) {
            if (reading)
                return NumberStatus::ok;
            switch (reading.error()) {
            case material::NumberFault::too_large:
                return NumberStatus::too_large;
            case material::NumberFault::too_small:
                return NumberStatus::too_small;
            case material::NumberFault::not_a_number:
                break;
            }
            return NumberStatus::not_a_number;
        };
        const NumberStatus status = status_of(r);
        EXPECT_EQ(status, c.status);
        if (c.status != NumberStatus::not_a_number) {
            EXPECT_EQ(material::value_for_range(r), c.value);
        }
    }
    // Digits and a point are read without from_chars where that is exact:
    // the value must still be from_chars' to the bit, at every length and
    // place of the point, and past 15 digits, where from_chars takes over.
    std::uint64_t state = 2463534242u;
    for (int i = 0; i < 200000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::string text;
        const std::size_t length = 1 + state % 19;
        for (std::size_t k = 0; k < length; ++k)
            text += static_cast<char>('0' + (state >> (5 + 3 * k)) % 10);
        if ((state >> 62) != 0)
            text.insert((state >> 40) % (length + 1), 1, '.');
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const material::NumberReading r = material::read_number(text, NumberSyntax::decimal);
        if (!r || *r != expected) {
            ADD_FAILURE() << text << " read as " << material::value_for_range(r).value_or(-1) << ", from_chars "
                          << expected;
            break;
        }
    }
    EXPECT_EQ(material::shortest(0.1), "0.1");
    EXPECT_EQ(material::shortest(1.0079f), "1.0079");
    EXPECT_EQ(material::shortest(inf), "");
    EXPECT_EQ(material::shortest(1e-9), "1e-09");
    EXPECT_EQ(material::plain_decimal(1e-9), "0.000000001");
    EXPECT_EQ(material::plain_decimal(1e4), "10000");
    EXPECT_EQ(material::plain_decimal(-0.001), "-0.001");
    EXPECT_EQ(material::plain_decimal(0.1), "0.1");
    EXPECT_EQ(material::plain_decimal(inf), "");
    EXPECT_EQ(material::plain_decimal(std::numeric_limits<double>::max()).size(), 309u);
}

} // namespace
