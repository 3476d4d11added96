// A paint list as SVG: each command becomes the element that draws what a
// window's replay draws, on the same pixels.

#include "toolkit/paint_list.h"
#include "toolkit/svg.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace toolkit;

namespace {

// Overlapping matches count as well, because each search resumes one character after the last hit:
// "aa" is found twice in "aaa". The loop ends when find runs past the text and returns npos.
std::size_t count_of(std::string_view text, std::string_view part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The elements after the white background: what the commands drew.
std::string drawn(const PaintList& list, int width = 614, int height = 320)
{
    // The defaults are the area that the pixel values in the expected elements are worked out for;
    // another width or height would move nearly all of them.
    std::string svg = paint_list_to_svg(list, width, height);
    // The cut is made after the first white fill that closes an element and its line. White text
    // does not match, since its fill attribute is followed by xml:space. Hatch patterns have to
    // come before this point, or the expected hatch output would contain their definitions as
    // well.
    std::string background = "fill=\"#ffffff\"/>\n";
    std::size_t from = svg.find(background);
    std::size_t to = svg.rfind("</svg>");
    // Both positions are checked before any arithmetic on them. The message returned here equals
    // no expected string, so the comparison in the calling test fails and prints the whole
    // document.
    if (from == std::string::npos || to == std::string::npos)
        return "no background or no end in: " + svg;
    from += background.size();
    return svg.substr(from, to - from);
}

} // namespace

TEST(Svg, ADocumentOfTheAreasSizeOnWhite)
{
    std::string svg = paint_list_to_svg({}, 614, 320);
    // With a start position of 0, rfind can match only at index 0, so this tests that the document
    // begins with the prolog and the svg element.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<svg xmlns=\"http://www.w3.org/2000/svg\"",
                  0),
        0u);
    EXPECT_NE(svg.find(" width=\"614\" height=\"320\" viewBox=\"0 0 614 320\""), std::string::npos);
    EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"614\" height=\"320\" fill=\"#ffffff\"/>"), std::string::npos);
    // The closing tag and its newline are 7 characters; a document shorter than that would make
    // substr throw.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_EQ(drawn({}), "");
    EXPECT_EQ(svg.find("<defs>"), std::string::npos);
    // No area is smaller than a pixel.
    EXPECT_NE(paint_list_to_svg({}, 0, -5).find("viewBox=\"0 0 1 1\""), std::string::npos);
}

TEST(Svg, EachCommandDrawsOnTheWindowsPixels)
{
    // Each case compares the complete output for its list, so a surplus element, a different order
    // or a changed attribute fails it. Colours hold red in the lowest byte and are written red
    // first: 0x3f2a1b becomes #1b2a3f, and 255 becomes #ff0000.
    struct Case {
        const char* what;
        // Coordinates are portions of 614 x 320, truncated to pixels. The fill that is partly
        // outside runs from 552 (552.6) to 859 and is cut at 614, which leaves a width of 62;
        // vertically it runs from -160 to 160 and keeps the lower 160.
        PaintList list;
        // Frame bands run the full length of their side and overlap at the corners: in a 153 x 80
        // rectangle with 3-pixel bands, the bottom one starts at 77 and the right one at 150. A
        // 9-pixel frame on a 6 x 3 rectangle is limited to it, giving four equal rectangles. Font
        // sizes are points times 96/72, so 9 points become 12 and 12 become 16. The two flowing
        // texts start at the left edge, with baselines 15.52 apart.
        std::string want;
    } cases[] = {
        {"a fill, from the mapped near edges to the mapped far ones (24.56 to 55.26, 25.6 to 57.6)",
            {FillRect {0.04f, 0.08f, 0.05f, 0.1f, 0x3f2a1b}},
            "<rect x=\"24\" y=\"25\" width=\"31\" height=\"32\" fill=\"#1b2a3f\"/>\n"},
        {"a fill partly outside is cut at the edges",
            {FillRect {0.9f, -0.5f, 0.5f, 1.0f, 0}},
            "<rect x=\"552\" y=\"0\" width=\"62\" height=\"160\" fill=\"#000000\"/>\n"},
        {"a fill wholly outside draws nothing", {FillRect {1.5f, 0.0f, 0.5f, 1.0f, 0}}, ""},
        {"a fill thinner than a pixel draws nothing", {FillRect {0.5f, 0.0f, 0.0001f, 1.0f, 0}}, ""},
        {"a line through the centres of its pixels, in the default pen",
            {Line {0.04f, 0.08f, 0.04f, 0.78f}},
            "<line x1=\"24.5\" y1=\"25.5\" x2=\"24.5\" y2=\"249.5\" stroke=\"#000000\"/>\n"},
        {"a line in the pen's colour",
            {PenColour {255}, Line {0.0f, 0.5f, 0.5f, 0.5f}},
            "<line x1=\"0.5\" y1=\"160.5\" x2=\"307.5\" y2=\"160.5\" stroke=\"#ff0000\"/>\n"},
        {"a hatch fills with its colour's pattern",
            {HatchRect {0.0f, 0.0f, 0.25f, 0.25f, 0x909090}},
            "<rect x=\"0\" y=\"0\" width=\"153\" height=\"80\" fill=\"url(#hatch-909090)\"/>\n"},
        {"a frame is four bands as wide as its pixels",
            {FrameRect {0.0f, 0.0f, 0.25f, 0.25f, 0xff0000, 3}},
            "<rect x=\"0\" y=\"0\" width=\"153\" height=\"3\" fill=\"#0000ff\"/>\n"
            "<rect x=\"0\" y=\"77\" width=\"153\" height=\"3\" fill=\"#0000ff\"/>\n"
            "<rect x=\"0\" y=\"0\" width=\"3\" height=\"80\" fill=\"#0000ff\"/>\n"
            "<rect x=\"150\" y=\"0\" width=\"3\" height=\"80\" fill=\"#0000ff\"/>\n"},
        {"a frame wider than its rectangle fills it",
            {FrameRect {0.0f, 0.0f, 0.01f, 0.01f, 0, 9}},
            "<rect x=\"0\" y=\"0\" width=\"6\" height=\"3\" fill=\"#000000\"/>\n"
            "<rect x=\"0\" y=\"0\" width=\"6\" height=\"3\" fill=\"#000000\"/>\n"
            "<rect x=\"0\" y=\"0\" width=\"6\" height=\"3\" fill=\"#000000\"/>\n"
            "<rect x=\"0\" y=\"0\" width=\"6\" height=\"3\" fill=\"#000000\"/>\n"},
        {"a symbol: 14 points at 96 dpi, its baseline an ascent below its top (32 + 0.891 x 18.67)",
            {SelectFont {AnsiView("Times new Roman"), 14, 700}, TextAt {0.05f, 0.1f, AnsiView("H")}},
            "<text x=\"30\" y=\"48.63\" font-family=\"'Times new Roman', serif\" font-size=\"18.67\" "
            "font-weight=\"bold\" fill=\"#000000\" xml:space=\"preserve\">H</text>\n"},
        {"text in the list's colour, regular weight",
            {SelectFont {AnsiView("Times new Roman"), 9, 400},
                TextColour {0xffffff},
                TextAt {0.0f, 0.0f, AnsiView("Fe")}},
            "<text x=\"0\" y=\"10.69\" font-family=\"'Times new Roman', serif\" font-size=\"12\" "
            "fill=\"#ffffff\" xml:space=\"preserve\">Fe</text>\n"},
        {"markup is escaped, Latin-1 becomes UTF-8, controls '?', trailing blanks go",
            {SelectFont {AnsiView("Times new Roman"), 12, 400},
                TextAt {0.0f, 0.0f, AnsiView::from_bytes(" a<b & \"c\" n\xB0\x01  ")}},
            "<text x=\"0\" y=\"14.26\" font-family=\"'Times new Roman', serif\" font-size=\"16\" "
            "fill=\"#000000\" xml:space=\"preserve\"> a&lt;b &amp; &quot;c&quot; n\xC2\xB0?</text>\n"},
        {"a face cannot end its quotes",
            {SelectFont {AnsiView("Odd' face\""), 12, 400}, TextAt {0.0f, 0.0f, AnsiView("x")}},
            "<text x=\"0\" y=\"14.26\" font-family=\"'Odd face', serif\" font-size=\"16\" "
            "fill=\"#000000\" xml:space=\"preserve\">x</text>\n"},
        {"a blank text draws nothing", {TextAt {0.5f, 0.5f, AnsiView("   ")}}, ""},
        {"flowing text before any font: fixed pitch, one line spacing down each time",
            {TextFlow {AnsiView("one")}, TextFlow {AnsiView("two")}},
            "<text x=\"0\" y=\"12.37\" font-family=\"monospace\" font-size=\"13.33\" fill=\"#000000\" "
            "xml:space=\"preserve\">one</text>\n"
            "<text x=\"0\" y=\"27.89\" font-family=\"monospace\" font-size=\"13.33\" fill=\"#000000\" "
            "xml:space=\"preserve\">two</text>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drawn(c.list), c.want);
    }
}

TEST(Svg, OneHatchPatternPerColourTiledFromTheCorner)
{
    // Two hatches share a colour and one differs, so three rectangles need just two patterns.
    PaintList list {
        HatchRect {0.0f, 0.0f, 0.1f, 0.1f, 0x909090},
        HatchRect {0.5f, 0.5f, 0.1f, 0.1f, 0x909090},
        HatchRect {0.2f, 0.2f, 0.1f, 0.1f, 0x0000ff},
    };
    std::string svg = paint_list_to_svg(list, 614, 320);
    EXPECT_EQ(count_of(svg, "<pattern "), 2u);
    // In userSpaceOnUse units the 6 x 6 tile is measured in the drawing's own coordinates from 0,
    // 0, so hatches at different places continue one grid instead of each starting at its own
    // corner.
    EXPECT_EQ(count_of(svg,
                  "<pattern id=\"hatch-909090\" x=\"0\" y=\"0\" width=\"6\" height=\"6\" "
                  "patternUnits=\"userSpaceOnUse\">"),
        1u);
    // The pattern's id carries the colour in red-first order, so 0x0000ff is named ff0000.
    EXPECT_EQ(count_of(svg, "<pattern id=\"hatch-ff0000\""), 1u);
    EXPECT_EQ(count_of(svg, "fill=\"url(#hatch-909090)\""), 2u);
    // The patterns are defined before anything refers to them.
    EXPECT_LT(svg.find("</defs>"), svg.find("url(#"));
}
