#pragma once

// The material calculator window: a formula and its conditions in, what the
// sample does to a neutron or X-ray beam out, recomputed at every keystroke.
// One window at a time; closed, it keeps what was typed until the program
// ends.

#include <optional>
#include <string>

// Opens the window with the formula field focused, sized to its content and
// beside the window it is opened from, or shows again the one closed as it
// was left, or raises the open one.
// Needs the filled element store and the toolkit's application.
void open_material_calculator();

// Opens the calculator as open_material_calculator does and puts the text
// (a nuclide, "Gd[157]") into its formula at the cursor, in place of what is
// selected; a sequence Input turns back to Formula.
void put_into_formula(const std::string& text);

// The first X-ray energy typed in the open window's energy field, in keV:
// what the viewer's μ/ρ view at an energy is drawn at. Nothing while the
// window is closed or its field names no energy or a wrong one.
std::optional<double> chosen_xray_energy();
