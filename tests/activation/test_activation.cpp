// A sample's activation through the material engine's formula reading, and
// tabula-sheet --activation's refusals of bad settings.

#include "activation/activation.h"
#include "activation/report.h"
#include "cli/activation_cli.h"
#include "data/fill_units.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads sample formulas with chosen beam, mass and time settings and checks the activities, notes
// and times that come back, then the command-line options that carry the same settings. The
// element store is filled once for the suite, before any formula is read. Numeric tests call
// activation::activate directly and look through its products and notes, while option tests go
// through run, which catches both output streams as text. Expected values are mostly ratios
// between two samples, so constants common to both cancel out.
class Activation : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fill_element_store(); }
};

// Adds up all products that share this target and product, since one pair may come from more than
// one reaction. The figure is the first entry of bq. A pair that is absent gives 0, which is what
// lets the Cu[65] sample be tested for having no Cu-64.
double activity_of(const activation::Activation& a, std::string_view target, std::string_view product)
{
    double bq = 0;
    for (const activation::Product& p : a.products)
        if (p.target == target && p.reaction->product == product)
            bq += p.bq[0];
    return bq;
}

TEST_F(Activation, IsotopesOfTheFormulaByAbundanceAndByName)
{
    activation::Settings s;
    s.mass_g = 2;
    // Natural copper is 69.15 % Cu-63 by atoms; Cu[65] alone has none, and
    // its Cu-66 is that of natural copper's 30.85 % scaled to all atoms.
    const auto natural = activation::activate("Cu", s);
    const auto enriched = activation::activate("Cu[65]", s);
    ASSERT_TRUE(natural && enriched);
    EXPECT_GT(activity_of(*natural, "Cu-63", "Cu-64"), 0);
    EXPECT_EQ(activity_of(*enriched, "Cu-63", "Cu-64"), 0);
    // Dividing by moles of Cu-65 makes the two samples comparable: 2 g of natural copper holds 2 /
    // 63.546 × 0.3085 = 0.00971 mol, 2 g of Cu[65] holds 0.0308 mol. Avogadro's number would
    // appear in both and cancel.
    const double per_atom_natural = activity_of(*natural, "Cu-65", "Cu-66") / (2 / 63.546 * 0.3085);
    const double per_atom_enriched = activity_of(*enriched, "Cu-65", "Cu-66") / (2 / 64.927790);
    EXPECT_NEAR(per_atom_natural / per_atom_enriched, 1, 2e-3);
    // A hydrate's water adds no product of its own (O-17 and O-18 aside);
    // the copper is its share of the mass.
    const auto hydrate = activation::activate("CuSO4·5H2O", s);
    ASSERT_TRUE(hydrate);
    EXPECT_NEAR(
        activity_of(*hydrate, "Cu-63", "Cu-64") / activity_of(*natural, "Cu-63", "Cu-64"), 63.546 / 249.685, 2e-3);
    // Mass scales everything.
    s.mass_g = 4;
    // natural still holds the result for 2 g, so doubling the mass in s has to give exactly twice
    // its first total.
    EXPECT_NEAR(activation::activate("Cu", s)->total_bq[0] / natural->total_bq[0], 2, 1e-12);
}

TEST_F(Activation, WhatIsMissingIsNamed)
{
    const auto water = activation::activate("H2O", {});
    ASSERT_TRUE(water);
    // Any note may be the one that names H-1, so the whole list is searched rather than one
    // position.
    bool named = false;
    for (const std::string& note : water->notes)
        named = named || note.find("H-1") != std::string::npos;
    EXPECT_TRUE(named);
    // Technetium has no natural composition: said, not a silent zero.
    const auto tc = activation::activate("Tc", {});
    ASSERT_TRUE(tc);
    EXPECT_TRUE(tc->products.empty());
    // An empty list has to stop the test here, because the next check reads notes[0].
    ASSERT_FALSE(tc->notes.empty());
    EXPECT_NE(tc->notes[0].find("Tc"), std::string::npos);
    // Fast reactions left out without a fast ratio, and counted with one.
    activation::Settings fast;
    fast.beam.fast_ratio = 50;
    EXPECT_GT(activation::activate("Al", fast)->products.size(), activation::activate("Al", {})->products.size());
    // The table's own slips are said where they apply: W-188's half-life
    // written 69.4 d but worked as 69.4 h, gold's Au-199 under Au-198.
    const auto said = [](std::string_view formula, std::string_view about) {
        // The result is used without a check, so said is only for formulas that parse.
        const auto a = activation::activate(formula, {});
        for (const std::string& note : a->notes)
            if (note.find(about) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(said("W", "W-188"));
    EXPECT_TRUE(said("Au", "Au-199"));
    // Cobalt is the counter-example: the tungsten note belongs to tungsten samples and must not
    // turn up for others.
    EXPECT_FALSE(said("Co", "W-188"));
    const auto tungsten = activation::activate("W", {});
    for (const activation::Product& p : tungsten->products) {
        if (p.reaction->product == "W-188") {
            // 69.4 days is 1665.6 h, so a row still holding 69.4 in its hours field would fail.
            EXPECT_DOUBLE_EQ(p.reaction->half_life_h, 69.4 * 24);
        }
    }
    // With a cadmium ratio, a reaction without a resonance integral has no
    // epithermal part, and says so (Na-24m has none in the table).
    activation::Settings epithermal;
    epithermal.beam.cd_ratio = 30;
    const auto salt = activation::activate("NaCl", epithermal);
    ASSERT_TRUE(salt);
    // The lambda is called on the spot so that it can return at the first match. Both conditions
    // must hold for the same note: the opening words in one and the Na-23 pair in another do not
    // count.
    EXPECT_TRUE([&] {
        for (const std::string& note : salt->notes)
            if (note.starts_with("no resonance integral") && note.find("Na-23 to Na-24m") != std::string::npos)
                return true;
        return false;
    }());
    // A formula's error keeps its column.
    const auto bad = activation::activate("NaXx", {});
    ASSERT_FALSE(bad);
    // Columns count from 1: in NaXx the unknown symbol starts at the third character.
    EXPECT_EQ(bad.error().column, 3u);
}

TEST_F(Activation, TotalAndTimeToLimitOfTheWholeSample)
{
    activation::Settings s;
    s.beam.flux = 1e12;
    s.time_s = 36000;
    s.limit_bq = 1000;
    const auto a = activation::activate("Fe70Cr19Ni11", s);
    ASSERT_TRUE(a);
    double sum = 0;
    std::vector<activation::Decay> decays;
    // Two things are gathered in one pass: the activities at the second entry of bq, to compare
    // with the same entry of total_bq, and each product's decay, to rebuild the total at any later
    // time.
    for (const activation::Product& p : a->products) {
        sum += p.bq[1];
        decays.push_back(p.decay);
    }
    // The tolerance is scaled by the sum, so it allows for rounding in the additions whatever the
    // size of the activity.
    EXPECT_NEAR(sum, a->total_bq[1], 1e-12 * sum);
    double at = 0;
    for (const activation::Decay& d : decays)
        at += d.at(a->time_to_limit_s);
    // The limit applies to the sample's total, not to each product, so the decays are added at the
    // one time returned and must come to the 1000 Bq set above.
    EXPECT_NEAR(at, 1000, 1e-6);
}

// Both strings are overwritten on every call, so a test can reuse them without text left from an
// earlier run.
int run(std::vector<std::string_view> args, std::string& out, std::string& err)
{
    std::ostringstream o, e;
    const int status = run_activation(args, o, e);
    out = o.str();
    err = e.str();
    return status;
}

TEST_F(Activation, BadSettingsAreRefusedNamingTheOption)
{
    // names is text the error message must contain: usually the option, in some cases a piece of
    // the advice on how to write the value.
    struct Case {
        std::vector<std::string_view> args;
        std::string_view names;
    } cases[] = {
        {{"--mass", "10lb"}, "--mass"},
        {{"--mass", "10"}, "--mass"}, // a unit is needed
        {{"--mass", "-1g"}, "--mass"},
        {{"--mass", "0g"}, "--mass"},
        {{"--time", "0h"}, "--time"},
        {{"--time", "-2h"}, "--time"},
        {{"--time", "10 m"}, "--time"}, // a metre, not a minute
        {{"--time", "10 hours"}, "--time"},
        {{"--flux", "0.5"}, "--flux"},
        {{"--flux", "1e17"}, "--flux"},
        {{"--flux", "lots"}, "--flux"},
        {{"--flux", "1e8 n/cm2/s"}, "give the thermal flux in n/cm²/s as a plain number"},
        {{"--cd-ratio", "high"}, "or 0 for no epithermal part"},
        {{"--fast-ratio", "50:1"}, "or 0 for no fast reactions"},
        {{"--rest", "1h,0"}, "--rest"},
        {{"--rest", "0,1d,1h"}, "--rest"},
        {{"--rest", "0,,1h"}, "--rest"},
        {{"--rest", "0,1 parsec"}, "--rest"},
        {{"--limit", "5"}, "--limit"},
        {{"--limit", "1 nSv"}, "--limit"},
        {{"--limit", "0Bq"}, "--limit"},
        {{"--cd-ratio", "0.5"}, "--cd-ratio"},
        {{"--fast-ratio", "-1"}, "--fast-ratio"},
        {{"--mass", "1g", "--mass", "2g"}, "--mass"},
        {{"--frobnicate", "1"}, "--frobnicate"},
        {{"--time"}, "--time"},
    };
    for (const Case& c : cases) {
        // The formula is valid, so the refusal can only come from the arguments added after it.
        std::vector<std::string_view> args {"--activation", "Co"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The lone --time case has no second argument, hence the size test before c.args[1] is
        // read.
        SCOPED_TRACE(std::string(c.args[0]) + " " + std::string(c.args.size() > 1 ? c.args[1] : ""));
        std::string out, err;
        EXPECT_EQ(run(args, out, err), 2);
        // A refusal comes before any result is written: standard output stays empty and the status
        // is 2.
        EXPECT_TRUE(out.empty());
        EXPECT_NE(err.find(c.names), std::string::npos) << err;
        // Exactly one newline means the message is a single line, with no usage text after it.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(Activation, GoodSettingsInEveryUnit)
{
    std::string out, err;
    // Values are written with and without a blank before the unit, and --fast-ratio uses the
    // equals sign where the others take a separate argument.
    ASSERT_EQ(run({"--activation",
                      "Co",
                      "--mass",
                      "10 mg",
                      "--flux",
                      "1e8",
                      "--time",
                      "90min",
                      "--rest",
                      "0, 30 s, 1h, 2 d, 0.5 y",
                      "--limit",
                      "1 µCi",
                      "--cd-ratio",
                      "70",
                      "--fast-ratio=50",
                      "--json"},
                  out,
                  err),
        0)
        << err;
    EXPECT_NE(out.find("\"mass_g\": 0.01"), std::string::npos);
    EXPECT_NE(out.find("\"time_s\": 5400"), std::string::npos);
    // Each rest time comes out in seconds: 2 d is 172800, and 0.5 y is half of a 365.25-day year,
    // 15778800.
    EXPECT_NE(out.find("\"rest_s\": [0, 30, 3600, 172800, 15778800]"), std::string::npos);
    EXPECT_NE(out.find("\"limit_bq\": 37000"), std::string::npos);
    ASSERT_EQ(run({"--activation=Co", "--csv"}, out, err), 0) << err;
    // rfind with a start of 0 can only match at the very beginning, so nothing may come before the
    // CSV header.
    EXPECT_EQ(out.rfind("target,product,reaction,half_life_h,", 0), 0u);
}

} // namespace
