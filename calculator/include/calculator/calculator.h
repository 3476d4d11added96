#pragma once

// The material calculator window: a formula and its conditions in, what the
// sample does to a neutron or X-ray beam out, recomputed at every keystroke.
// One window at a time; it goes with the program.

// Opens the window with the formula field focused, sized to its content and
// beside the window it is opened from, or raises the open one.
// Needs the filled element store and the toolkit's application.
void open_material_calculator();
