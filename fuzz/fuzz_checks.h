#pragma once

// What every fuzz target checks of the text the program writes: a message is
// one line of UTF-8 with no control character (what it repeats of the input
// is escaped), and a report prints no number that is not finite.

#include "base/escape.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz_checks {

[[noreturn]] inline void fail(std::string_view target, const std::string& what, std::string_view input)
{
    std::fprintf(stderr,
        "%.*s: %s: %s\n",
        static_cast<int>(target.size()),
        target.data(),
        base::quoted(input, 400).c_str(),
        base::escaped(what, 4000).c_str());
    std::abort();
}

// Well-formed UTF-8 without a control character: what a terminal shows as
// it is. A tab is allowed where `tabs` says so (a table's cells).
inline bool clean_text(std::string_view text, bool tabs = false)
{
    while (!text.empty()) {
        const std::size_t n = base::utf8_sequence_length(text);
        if (n == 0)
            return false;
        const auto b = static_cast<unsigned char>(text[0]);
        if (n == 1 && (b == 0x7F || (b < 0x20 && !(tabs && b == '\t'))))
            return false;
        if (n == 2 && b == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0)
            return false;
        text.remove_prefix(n);
    }
    return true;
}

// Text made of lines, each ending in '\n' and clean on its own.
inline bool clean_lines(std::string_view text, bool tabs = false)
{
    if (text.empty())
        return true;
    if (text.back() != '\n')
        return false;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        if (!clean_text(text.substr(start, end - start), tabs))
            return false;
        start = end + 1;
    }
    return true;
}

// The first word of a report's text that spells a number which is not
// finite ("nan", "-inf", "Infinity"), as std::to_chars and printf write
// them; a word of the input (a formula named NaN) is not one. Words are cut
// at blanks, tabs, commas, brackets and quotes, so that "resonance" or the
// letters of a formula are never taken for one.
inline std::string non_finite_word(std::string_view text, std::string_view input)
{
    auto separator = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == ',' || c == ';' || c == ':' || c == '(' || c == ')'
            || c == '[' || c == ']' || c == '{' || c == '}' || c == '"' || c == '\'';
    };
    std::string lowered_input(input);
    for (char& c : lowered_input)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t i = 0; i < text.size();) {
        while (i < text.size() && separator(text[i]))
            ++i;
        std::size_t end = i;
        while (end < text.size() && !separator(text[end]))
            ++end;
        std::string word(text.substr(i, end - i));
        for (char& c : word)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string_view bare = word;
        if (!bare.empty() && (bare.front() == '-' || bare.front() == '+'))
            bare.remove_prefix(1);
        if ((bare == "nan" || bare == "inf" || bare == "infinity") && lowered_input.find(bare) == std::string::npos)
            return std::string(text.substr(i, end - i));
        i = end;
    }
    return {};
}

} // namespace fuzz_checks
