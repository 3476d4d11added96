#include "table/find_element.h"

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

std::string_view bare_name(int z)
{
    std::string_view name = tabula_mod::name(z).trimmed();
    if (name.size() > 2 && name.front() == '(' && name.back() == ')')
        name = name.substr(1, name.size() - 2);
    return name;
}

} // namespace

std::optional<int> find_element(std::string_view typed)
{
    if (typed.empty())
        return std::nullopt;
    for (int z = 1; z <= 103; ++z) {
        std::string_view symbol = tabula_mod::symbol(z).trimmed();
        if (symbol.size() == typed.size() && starts_with(symbol, typed))
            return z;
    }
    for (int z = 1; z <= 103; ++z)
        if (starts_with(bare_name(z), typed))
            return z;
    for (int z = 1; z <= 103; ++z)
        if (starts_with(tabula_mod::symbol(z).trimmed(), typed))
            return z;
    return std::nullopt;
}
