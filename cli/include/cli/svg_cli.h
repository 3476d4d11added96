#pragma once

// tabula-sheet --svg: a view of the periodic table as an SVG picture on
// standard output, drawn from the same paint list as the main window, with
// no display and no Qt.

#include <iosfwd>
#include <span>
#include <string_view>

// The picture's size unless asked otherwise: the main window's drawing area
// on a 1024 × 768 screen, its 614 × 345 client area less a status bar of 25
// pixels (the bar's height follows the font; 25 is the usual).
inline constexpr int SVG_DEFAULT_WIDTH = 614;
inline constexpr int SVG_DEFAULT_HEIGHT = 320;
// The largest width or height accepted, in pixels.
inline constexpr int SVG_MAX_SIZE = 16384;

// Whether tabula-sheet's arguments (the program name left out) ask for a
// picture: one of them before any "--" is --svg or --svg=VIEW.
bool is_svg_invocation(std::span<const std::string_view> args);

// Runs `tabula-sheet --svg VIEW [--width PX] [--height PX]` (each option also
// as --option=VALUE, in any order) and returns the exit status of
// cli/sheet_cli.h. VIEW is a view's name in any letter case (table/views.h);
// PX a whole number of pixels from 1 to SVG_MAX_SIZE, written in digits.
// Every argument is checked before anything is written: an unknown view, a
// bad size, a missing, repeated or unknown option gives one line on err
// naming the argument and where it stands, nothing on out, and
// SHEET_CLI_BAD_USAGE. Expects the element store to be filled.
int run_svg(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
