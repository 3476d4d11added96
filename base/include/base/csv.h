#pragma once

// One field of a CSV table (RFC 4180): as it is, or inside double quotes,
// its own quotes doubled, where it holds a comma, a quote or a line break.

#include <string>
#include <string_view>

std::string csv_field(std::string_view field);
