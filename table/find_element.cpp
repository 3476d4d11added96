/*
 * Matches typed letters against the elements in three passes of falling strictness: whole symbol,
 * name prefix, symbol prefix. Each pass runs upwards from Z = 1 and returns at once, so the lowest
 * Z wins within a pass.
 */
#include "table/find_element.h"

#include "data/element_names.h"
#include "data/tabula_mod.h"

namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool starts_with(std::string_view text, std::string_view prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[i]) != lower(prefix[i]))
            return false;
    return true;
}

} // namespace

std::optional<int> find_element(AnsiView typed_text)
{
    // An empty prefix matches every symbol, so without this check an empty text would still find
    // an element.
    if (typed_text.empty())
        return std::nullopt;
    // Symbols are ASCII, so their letters compare as bytes.
    const std::string_view typed = typed_text.bytes();
    for (int z = 1; z <= 103; ++z) {
        const std::string_view symbol = tabula_mod::symbol(z).trimmed().bytes();
        if (symbol.size() == typed.size() && starts_with(symbol, typed))
            return z;
    }
    for (int z = 1; z <= 103; ++z)
        if (name_starts_with(z, typed_text))
            return z;
    for (int z = 1; z <= 103; ++z)
        if (starts_with(tabula_mod::symbol(z).trimmed().bytes(), typed))
            return z;
    return std::nullopt;
}
