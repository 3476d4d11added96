// Finding an element by typed letters: a symbol first, then the start of a
// name, then the start of a symbol.

#include "data/element_names.h"
#include "data/fill_units.h"
#include "data/tabula_mod.h"
#include "table/find_element.h"

#include <gtest/gtest.h>

TEST(FindElement, SymbolsFirstThenNamesThenSymbolStarts)
{
    fill_element_store();
    struct Case {
        const char* typed;
        std::optional<int> want;
    } cases[] = {
        {"fe", 26}, // the symbol
        {"w", 74},
        {"tung", 74}, // the name as the tables spell it
        {"fer", 26},
        {"c", 6}, // C before Ca, Carbone, Calcium
        {"ca", 20}, // Ca is a symbol
        {"car", 6}, // Carbone
        {"CO", 27}, // any letter case: cobalt's symbol
        {"lawr", 103}, // "(Lawrencium)" without its parentheses
        {"tungs", 74}, // English: Tungsten
        {"iro", 26},
        {"nit", 7}, // Nitrogen, which no French name nor symbol starts
        {"sulf", 16},
        {"h\xE9l", 2}, // an accent typed where the tables have none
        // Deuterium has no cell, and no name starts with "d": the first symbol
        // that does, dysprosium's.
        {"d", 66},
        {"", std::nullopt},
        {"xq", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(find_element(AnsiView::from_bytes(c.typed)), c.want);
    }
}

// Every element is found by its own symbol, and by its whole name, the
// tables' or the English one.
TEST(FindElement, EveryElementByItsSymbolAndItsName)
{
    fill_element_store();
    for (int z = 1; z <= 103; ++z) {
        SCOPED_TRACE(z);
        EXPECT_EQ(find_element(tabula_mod::symbol(z).trimmed()), z);
        AnsiView name = tabula_mod::name(z).trimmed();
        if (name.bytes().front() == '(')
            name = name.substr(1, name.size() - 2);
        const std::optional<int> by_name = find_element(name);
        ASSERT_TRUE(by_name.has_value());
        // A name that is some element's symbol too finds that element first.
        EXPECT_TRUE(*by_name == z || tabula_mod::symbol(*by_name).trimmed().size() == name.size());
        EXPECT_EQ(find_element(AnsiView::ascii(english_name(z))), z);
    }
}
