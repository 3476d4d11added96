#pragma once

// Colours for the coloured views of the table: two colour maps, and the
// contrast arithmetic that picks a legible text colour. Colours are the
// toolkit's 0x00BBGGRR integers (255 is red).

namespace colours {

inline constexpr int black = 0x000000;
inline constexpr int white = 0xFFFFFF;

constexpr int rgb(int red, int green, int blue)
{
    return (blue << 16) | (green << 8) | red;
}
constexpr int red_of(int colour)
{
    return colour & 0xFF;
}
constexpr int green_of(int colour)
{
    return (colour >> 8) & 0xFF;
}
constexpr int blue_of(int colour)
{
    return (colour >> 16) & 0xFF;
}

enum class ColourMap {
    // Dark violet through teal to yellow, lightness rising all the way: the
    // order of the values reads in lightness alone, with any colour vision
    // and in grey print.
    sequential,
    // Dark blue through white to dark red, for values on both sides of zero:
    // lightness rises to the white middle and falls again, and the two arms
    // differ in hue along the blue-yellow axis that colour-blind eyes keep.
    diverging,
};

// The map's colour at a position from 0 to 1 along it (clamped; NaN gives
// the start). Between the map's control points the colour is interpolated
// in the Oklab space, where equal steps look roughly equally different.
int colour_at(ColourMap map, double position);

// A colour in Oklab coordinates: L the perceived lightness (0 black, 1 white),
// a green to red, b blue to yellow.
struct Oklab {
    double l = 0, a = 0, b = 0;
};
Oklab to_oklab(int colour);
int from_oklab(const Oklab& lab); // rounded to the nearest 8-bit channels, clipped

// The relative luminance of a colour and the contrast ratio of two colours,
// as the Web Content Accessibility Guidelines define them: 1:1 for equal
// colours, 21:1 for black on white; 4.5:1 is the least for normal text.
double relative_luminance(int colour);
double contrast_ratio(int first, int second);

// Black or white, whichever has the higher contrast ratio with the colour
// (black on a tie). The better of the two always reaches 4.58:1.
int text_colour_on(int background);

// Black or white, whichever has the higher least contrast ratio with both
// colours: for text over a pattern of two colours.
int text_colour_on(int background, int pattern);

} // namespace colours
