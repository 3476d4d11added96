#pragma once

// What tabula-sheet's parts share in reading their arguments.

#include "base/escape.h"
#include "base/result.h"

#include <string>
#include <string_view>

// An argument as an error message shows it back is base::quoted, the one
// escaping of text repeated from the input.
using base::quoted;

// One option's lines of a help text: "  --flag VALUE", its description from
// the column where descriptions start, each further line of it indented
// to that column.
inline void append_option_help(
    std::string& text, std::string_view flag, std::string_view metavar, std::string_view help)
{
    constexpr std::size_t help_column = 23;
    const std::size_t start = text.size();
    text += "  ";
    text += flag;
    text += ' ';
    text += metavar;
    const std::size_t used = text.size() - start;
    text.append(used < help_column ? help_column - used : 1, ' ');
    for (const char c : help) {
        text += c;
        if (c == '\n')
            text.append(help_column, ' ');
    }
    text += '\n';
}

// What reading an argument gives: its value, or the one line that names the
// argument and what to give instead.
template <typename T>
using Parsed = base::Result<T, std::string>;

// An argument read into options the caller holds: nothing, or that line.
using Checked = Parsed<base::Done>;
