#include "ncrystal/card.h"
#include "ncrystal/card_match.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::shared_ptr<const ncrystal::Card> card(const char* configuration)
{
    ncrystal::SetUp made = ncrystal::set_up(configuration);
    if (!made) {
        ADD_FAILURE() << configuration << ": " << made.error().message;
        return nullptr;
    }
    return made.value();
}

// Aluminium's last Bragg edge is at 2·d(111) = 2a/√3 with the card's lattice
// constant, 4.04958 Å; beyond it a neutron meets no plane and the scattering
// falls by an order of magnitude.
TEST(NcrystalCard, AluminiumLastBraggEdgeAtTwiceD111)
{
    auto al = card("Al_sg225.ncmat");
    ASSERT_TRUE(al);
    ASSERT_FALSE(al->bragg_edges_angstrom().empty());
    double edge = al->bragg_edges_angstrom().front();
    EXPECT_NEAR(edge, 2 * 4.04958 / std::sqrt(3.0), 1e-4);
    double before = al->at(edge * (1 - 1e-4)).scattering;
    double after = al->at(edge * (1 + 1e-4)).scattering;
    EXPECT_GT(before, 5 * after);
    EXPECT_EQ(al->at(edge * (1 + 1e-4)).coherent_elastic, 0);
    // The next edge, 2·d(200) = a.
    ASSERT_GE(al->bragg_edges_angstrom().size(), 2u);
    EXPECT_NEAR(al->bragg_edges_angstrom()[1], 4.04958, 1e-4);
}

// The parts add up to the whole, and absorption goes as 1/v, as λ.
TEST(NcrystalCard, PartsAddUpAndAbsorptionGrowsWithWavelength)
{
    for (const char* name : {"Al_sg225.ncmat",
             "V_sg229.ncmat",
             "Polyethylene_CH2.ncmat",
             "LiquidWaterH2O_T293.6K.ncmat",
             "Fe_sg229_Iron-alpha.ncmat"}) {
        SCOPED_TRACE(name);
        auto c = card(name);
        ASSERT_TRUE(c);
        for (double wavelength : {0.5, 1.8, 4.0, 9.0}) {
            ncrystal::CrossSections s = c->at(wavelength);
            EXPECT_NEAR(s.coherent_elastic + s.incoherent_elastic + s.inelastic, s.scattering, 1e-9 * s.scattering);
            EXPECT_GT(s.scattering, 0);
        }
        EXPECT_NEAR(c->at(10).absorption / c->at(1).absorption, 10, 1e-9);
    }
}

TEST(NcrystalCard, CompositionDensityAndTemperatureFromTheCard)
{
    auto water = card("LiquidHeavyWaterD2O_T293.6K.ncmat");
    ASSERT_TRUE(water);
    ASSERT_EQ(water->composition().size(), 2u);
    double deuterium = 0;
    for (const auto& part : water->composition())
        if (part.z == 1) {
            EXPECT_EQ(part.a, 2);
            EXPECT_EQ(part.label, "D");
            deuterium = part.fraction;
        }
    EXPECT_NEAR(deuterium, 2.0 / 3, 1e-9);
    EXPECT_NEAR(water->temperature_k(), 293.6, 1e-9);
    EXPECT_EQ(water->state(), ncrystal::StateOfMatter::liquid);
    EXPECT_TRUE(water->bragg_edges_angstrom().empty());
    EXPECT_NEAR(water->density_g_per_cm3(), 1.1, 0.02);
}

// A cold aluminium vibrates less: its inelastic scattering past the last edge
// all but vanishes; the card says the temperature it was set up for.
TEST(NcrystalCard, TemperatureIsACardParameter)
{
    auto warm = card("Al_sg225.ncmat");
    auto cold = card(ncrystal::with_temperature("Al_sg225.ncmat", 20).c_str());
    ASSERT_TRUE(warm && cold);
    EXPECT_NEAR(cold->temperature_k(), 20, 1e-12);
    EXPECT_NEAR(warm->temperature_k(), 293.15, 1e-9);
    EXPECT_LT(cold->at(6).inelastic, warm->at(6).inelastic / 100);
}

// Set up once per card and process: the second ask is the first card; a card
// not asked for is not there without waiting.
TEST(NcrystalCard, SetUpOncePerCard)
{
    const char* name = "Cu_sg225.ncmat;temp=250K";
    EXPECT_FALSE(ncrystal::set_up_if_ready(name).has_value());
    auto first = card(name);
    auto again = card(name);
    EXPECT_EQ(first.get(), again.get());
    auto ready = ncrystal::set_up_if_ready(name);
    ASSERT_TRUE(ready.has_value());
    EXPECT_EQ(ready->value().get(), first.get());
}

// The cache keeps the cards last set up, not every one: after 16 others the
// first is set up anew, while a result that holds it still reads it.
TEST(NcrystalCard, CacheForgetsTheOldestCardsButNotHeldOnes)
{
    auto first = card(ncrystal::with_temperature("Ar_Gas_STP.ncmat", 100).c_str());
    ASSERT_TRUE(first);
    const double before = first->at(4).scattering;
    for (int k = 1; k <= 16; ++k)
        ASSERT_TRUE(card(ncrystal::with_temperature("Ar_Gas_STP.ncmat", 100 + k).c_str()));
    EXPECT_FALSE(ncrystal::set_up_if_ready(ncrystal::with_temperature("Ar_Gas_STP.ncmat", 100)).has_value());
    EXPECT_TRUE(ncrystal::set_up_if_ready(ncrystal::with_temperature("Ar_Gas_STP.ncmat", 116)).has_value());
    EXPECT_EQ(first->at(4).scattering, before);
    auto again = card(ncrystal::with_temperature("Ar_Gas_STP.ncmat", 100).c_str());
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), first.get());
    EXPECT_NEAR(again->at(4).scattering, before, 1e-12 * before);
}

TEST(NcrystalCard, RefusalsNameWhatWasWrong)
{
    struct Case {
        const char* configuration;
        ncrystal::SetUpFailure::Kind kind;
        const char* mentions;
    } cases[] = {
        {"NoSuchCard.ncmat", ncrystal::SetUpFailure::Kind::refused, "NoSuchCard.ncmat"},
        {"Al_sg225.ncmat;tmep=20K", ncrystal::SetUpFailure::Kind::refused, "tmep"},
        {"LiquidWaterH2O_T293.6K.ncmat;temp=400K", ncrystal::SetUpFailure::Kind::refused, "400"},
        {"Al_sg225.ncmat;temp=-5K", ncrystal::SetUpFailure::Kind::refused, "temp"},
        {"Al_sg225.ncmat;mos=1deg;dir1=@crys_hkl:0,0,1@lab:0,0,1;dir2=@crys_hkl:1,0,0@lab:1,0,0",
            ncrystal::SetUpFailure::Kind::oriented,
            "single crystal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configuration);
        ncrystal::SetUp made = ncrystal::set_up(c.configuration);
        ASSERT_FALSE(made.ok());
        const ncrystal::SetUpFailure* failure = &made.error();
        EXPECT_EQ(failure->kind, c.kind);
        EXPECT_NE(failure->message.find(c.mentions), std::string::npos) << failure->message;
        EXPECT_EQ(failure->message.find('\n'), std::string::npos);
    }
}

TEST(NcrystalCardMatch, CompositionFromTheCardsName)
{
    using ncrystal::Composition;
    struct Case {
        const char* name;
        Composition want;
    } cases[] = {
        {"Al2O3_sg167_Corundum.ncmat", {{"Al", 2}, {"O", 3}}},
        {"Al_sg225.ncmat", {{"Al", 1}}},
        {"PbO-alpha_sg129_Litharge.ncmat", {{"Pb", 1}, {"O", 1}}},
        {"Polyethylene_CH2.ncmat", {{"C", 1}, {"H", 2}}},
        {"Epoxy_Araldite506_C18H20O3.ncmat", {{"C", 18}, {"H", 20}, {"O", 3}}},
        {"Ar_Gas_STP.ncmat", {{"Ar", 1}}},
        {"LiquidHeavyWaterD2O_T293.6K.ncmat", {{"D", 2}, {"O", 1}}},
        {"Na4Si3Al3O12Cl_sg218_Sodalite.ncmat", {{"Na", 4}, {"Si", 3}, {"Al", 3}, {"O", 12}, {"Cl", 1}}},
        {"void.ncmat", {}},
        {"Al_sg225.txt", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ncrystal::composition_of_card_name(c.name), c.want);
    }
}

// A formula finds its card atom for atom, else in proportion; where the
// library has several forms one is the usual one or the user must choose.
TEST(NcrystalCardMatch, FormulaMatchedInProportion)
{
    struct Case {
        ncrystal::Composition composition;
        const char* first;
        bool unambiguous;
    } cases[] = {
        {{{"Al", 1}}, "Al_sg225.ncmat", true},
        {{{"H", 2}, {"O", 1}}, "LiquidWaterH2O_T293.6K.ncmat", true},
        {{{"O", 1}, {"D", 2}}, "LiquidHeavyWaterD2O_T293.6K.ncmat", true},
        {{{"C", 1}, {"H", 2}}, "Polyethylene_CH2.ncmat", true},
        {{{"C", 3}, {"H", 6}}, "Polypropylene_C3H6.ncmat", true},
        {{{"C", 2}, {"H", 4}}, nullptr, false},
        {{{"Si", 1}, {"O", 2}}, "SiO2-alpha_sg154_AlphaQuartz.ncmat", true},
        {{{"Fe", 1}}, "Fe_sg229_Iron-alpha.ncmat", true},
        {{{"C", 1}}, nullptr, false},
        {{{"Xe", 1}, {"F", 7}}, nullptr, false},
    };
    for (const Case& c : cases) {
        auto cards = ncrystal::cards_for(c.composition);
        SCOPED_TRACE(c.first != nullptr ? c.first : "no single card");
        if (c.first != nullptr) {
            ASSERT_FALSE(cards.empty());
            EXPECT_EQ(cards.front(), c.first);
        }
        EXPECT_EQ(ncrystal::unambiguous(cards), c.unambiguous);
    }
    // Carbon is both graphite and diamond: both are offered.
    EXPECT_GE(ncrystal::cards_for({{"C", 1}}).size(), 2u);
}

} // namespace
