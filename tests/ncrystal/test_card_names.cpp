// Every card of NCrystal's library whose name spells a formula spells its
// own composition: what --model ncrystal matches a formula by is checked
// against NCrystal's reading of each card (its info, read here directly,
// without the library under test).

#include "ncrystal/card_match.h"

#include <NCrystal/ncrystal.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

std::map<std::string, double> shares(const ncrystal::Composition& c)
{
    double total = 0;
    for (const auto& [symbol, count] : c)
        total += count;
    std::map<std::string, double> out;
    for (const auto& [symbol, count] : c)
        out[symbol] += count / total;
    return out;
}

TEST(NcrystalCardNames, EveryNamedFormulaIsTheCardsComposition)
{
    ncrystal_sethaltonerror(0);
    ncrystal_setquietonerror(1);
    unsigned n = 0;
    char** list = nullptr;
    ncrystal_get_file_list(&n, &list);
    int checked = 0;
    for (unsigned i = 0; i + 3 < n; i += 4) {
        const std::string name = list[i];
        if (std::string(list[i + 2]) != "stdlib")
            continue;
        const ncrystal::Composition named = ncrystal::composition_of_card_name(name);
        if (named.empty())
            continue;
        SCOPED_TRACE(name);
        // Planes below 0.5 Å play no part in the composition and take long.
        ncrystal_info_t info = ncrystal_create_info((name + ";dcutoff=0.5").c_str());
        ASSERT_FALSE(ncrystal_error()) << ncrystal_lasterror();
        std::map<std::string, double> read;
        for (unsigned c = 0; c < ncrystal_info_ncomponents(info); ++c) {
            unsigned index = 0;
            double fraction = 0;
            ncrystal_info_getcomponent(info, c, &index, &fraction);
            ncrystal_atomdata_t atom = ncrystal_create_atomdata(info, index);
            const char* label = nullptr;
            const char* description = nullptr;
            double mass = 0, incoherent = 0, length = 0, absorption = 0;
            unsigned parts = 0, z = 0, a = 0;
            ncrystal_atomdata_getfields(
                atom, &label, &description, &mass, &incoherent, &length, &absorption, &parts, &z, &a);
            read[label != nullptr ? label : "?"] += fraction;
            ncrystal_unref(&atom);
        }
        ncrystal_unref(&info);
        const auto want = shares(named);
        ASSERT_EQ(read.size(), want.size());
        for (const auto& [symbol, share] : want) {
            ASSERT_TRUE(read.count(symbol)) << symbol;
            EXPECT_NEAR(read[symbol], share, 1e-6) << symbol;
        }
        ++checked;
    }
    ncrystal_dealloc_stringlist(n, list);
    EXPECT_GT(checked, 100);
}

} // namespace
