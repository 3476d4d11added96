#pragma once

// The number printing and character counting that the sheet, the JSON object
// and the batch table share, so that all three print a value the same way;
// the readable form of a number and a quantity is quantity_text.h's.

#include "input/numbers.h"
#include "input/quantity_text.h"
#include "material/material.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace material {
struct XrayResult;
}

namespace material::detail {

using material::append_shortest;
using material::append_six_digits;
using material::quantity;
using material::readable;

// A JSON string, quoted, with its quotes, backslashes and control
// characters escaped, and each byte that is not part of well-formed UTF-8
// as the text \xHH, so that the document is always valid UTF-8.
void append_json_string(std::string& out, std::string_view text);
// The sheet's contrast variation section (report_contrast.cpp).
void sheet_contrast(std::string& out, const Material& m);

using material::characters;

// One line of the sheet: a label, its value (readable() or text) from a
// fixed column on, and the unit joined to it as with_unit() does, "cm⁻¹"
// also when given as "1/cm" (left out after "unknown"); items under a
// heading stand one step further in.
void line(std::string& out, std::string_view label, const std::string& value, std::string_view unit = {},
    std::size_t indent = 2);

// The sheet's X-ray group: the energies asked for alone when there are any,
// else the standing lines (report_sheet_xray.cpp). `thickness` is the slab's
// thickness with its unit.
void append_xray_sheet(std::string& out, const std::vector<XrayResult>& xray, const std::string& thickness);

// NCrystal's model beside the free-atom numbers, where it was asked for
// (report_sheet_ncrystal.cpp).
void append_ncrystal_sheet(std::string& out, const Material& m, const std::string& thickness);

} // namespace material::detail
