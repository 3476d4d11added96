#include "toolkit/svg.h"

#include "base/ansi_text.h"
#include "base/number_text.h"
#include "toolkit/placement.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>

namespace toolkit {

namespace {

// What a window's font metrics would say, as fractions of the font size: the
// ascent puts the baseline below the text's top, the line spacing moves
// flowing text down. The serif figures are those of Times New Roman and of its
// metric twin Liberation Serif, which stands in for it on Linux; the fixed-pitch
// ones those of DejaVu Sans Mono, the usual fixed-pitch default there.
struct FaceMetrics {
    double ascent;
    double line_spacing;
};
constexpr FaceMetrics serif_metrics {0.891, 1.149};
constexpr FaceMetrics fixed_pitch_metrics {0.928, 1.164};

// A window's default font before any selection: the sheet's 10-point fixed-pitch text.
constexpr int default_points = 10;

std::string number(double v)
{
    std::string s = base::decimals(v, 2);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string colour(int rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return text;
}

std::string hatch_id(int rgb)
{
    return "hatch-" + colour(rgb).substr(1);
}

// UTF-8 text as XML character data or as a double-quoted attribute value.
// The control characters that XML 1.0 cannot carry become '?'.
std::string escaped(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += (static_cast<unsigned char>(c) < 0x20 && c != '\t') ? '?' : c;
            break;
        }
    }
    return out;
}

// A face name as one entry of a font-family list: quoted, and without the
// characters that would end the quotes.
std::string family_entry(AnsiView ansi_face)
{
    std::string face;
    for (char c : to_utf8(ansi_face))
        if (c != '\'' && c != '"' && c != '\\' && c != ';' && static_cast<unsigned char>(c) >= 0x20)
            face += c;
    return "'" + face + "'";
}

class SvgWriter {
public:
    SvgWriter(int width, int height)
        : width_(std::max(1, width))
        , height_(std::max(1, height))
    {
    }

    std::string write(const PaintList& list)
    {
        const std::string w = std::to_string(width_), h = std::to_string(height_);
        out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        // Lines and rectangles are drawn without anti-aliasing, one pixel for
        // a one-pixel line, as on a window; the square caps make a line cover
        // both of its end pixels.
        out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h
            + "\" viewBox=\"0 0 " + w + " " + h
            + "\" shape-rendering=\"crispEdges\" stroke-width=\"1\" stroke-linecap=\"square\">\n";
        write_hatch_patterns(list);
        out_ += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
        for (const PaintCommand& command : list)
            std::visit(*this, command);
        out_ += "</svg>\n";
        return std::move(out_);
    }

    void operator()(const SelectFont& c)
    {
        family_ = family_entry(c.face) + ", serif";
        size_ = (c.points > 0 ? c.points : default_points) * 96.0 / 72.0;
        bold_ = c.weight >= 700;
        metrics_ = serif_metrics;
    }
    void operator()(const TextColour& c) { text_colour_ = c.rgb; }
    void operator()(const PenColour& c) { pen_colour_ = c.rgb; }
    void operator()(const TextAt& c) { text(portion_to_pixel(width_, c.x), portion_to_pixel(height_, c.y), c.text); }

    void operator()(const TextFlow& c)
    {
        text(0, flow_y_, c.text);
        flow_y_ += size_ * metrics_.line_spacing;
    }

    void operator()(const Line& c)
    {
        // Through the centres of the pixels a window's line sets.
        out_ += "<line x1=\"" + number(portion_to_pixel(width_, c.x1) + 0.5) + "\" y1=\""
            + number(portion_to_pixel(height_, c.y1) + 0.5) + "\" x2=\"" + number(portion_to_pixel(width_, c.x2) + 0.5)
            + "\" y2=\"" + number(portion_to_pixel(height_, c.y2) + 0.5) + "\" stroke=\"" + colour(pen_colour_)
            + "\"/>\n";
    }

    void operator()(const FillRect& c) { rect(visible(c.x, c.y, c.width, c.height), colour(c.rgb)); }

    void operator()(const HatchRect& c) { rect(visible(c.x, c.y, c.width, c.height), "url(#" + hatch_id(c.rgb) + ")"); }

    // The same four bands as on a window.
    void operator()(const FrameRect& c)
    {
        PixelRect r = portion_rect_to_pixels(width_, height_, c.x, c.y, c.width, c.height);
        if (r.empty())
            return;
        const int across = std::min(c.pixels, r.width), down = std::min(c.pixels, r.height);
        const std::string fill = colour(c.rgb);
        rect(clipped({r.x, r.y, r.width, down}), fill);
        rect(clipped({r.x, r.y + r.height - down, r.width, down}), fill);
        rect(clipped({r.x, r.y, across, r.height}), fill);
        rect(clipped({r.x + r.width - across, r.y, across, r.height}), fill);
    }

private:
    // One pattern per hatch colour, tiled from the picture's corner: its
    // diagonals run through the centres of the pixels whose x + y is a
    // multiple of the spacing, the pixels a window's hatch sets.
    void write_hatch_patterns(const PaintList& list)
    {
        std::set<int> colours;
        for (const PaintCommand& command : list)
            if (const auto* hatch = std::get_if<HatchRect>(&command))
                colours.insert(hatch->rgb);
        if (colours.empty())
            return;
        const std::string s = std::to_string(hatch_spacing_pixels);
        const std::string far = std::to_string(hatch_spacing_pixels + 2);
        out_ += "<defs>\n";
        for (int rgb : colours)
            out_ += "<pattern id=\"" + hatch_id(rgb) + "\" x=\"0\" y=\"0\" width=\"" + s + "\" height=\"" + s
                + "\" patternUnits=\"userSpaceOnUse\"><path d=\"M-1,2L2,-1M-1," + far + "L" + far + ",-1\" stroke=\""
                + colour(rgb) + "\" fill=\"none\" stroke-linecap=\"butt\"/></pattern>\n";
        out_ += "</defs>\n";
    }

    PixelRect clipped(PixelRect r) const
    {
        const long long left = std::max(0, r.x), top = std::max(0, r.y);
        const long long right = std::min<long long>(static_cast<long long>(r.x) + r.width, width_);
        const long long bottom = std::min<long long>(static_cast<long long>(r.y) + r.height, height_);
        if (right <= left || bottom <= top)
            return {};
        return {static_cast<int>(left),
            static_cast<int>(top),
            static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
    }

    // The part of a rectangle inside the picture: nothing else can show.
    PixelRect visible(float x, float y, float width, float height) const
    {
        return clipped(portion_rect_to_pixels(width_, height_, x, y, width, height));
    }

    void rect(PixelRect r, const std::string& fill)
    {
        if (r.empty())
            return;
        out_ += "<rect x=\"" + std::to_string(r.x) + "\" y=\"" + std::to_string(r.y) + "\" width=\""
            + std::to_string(r.width) + "\" height=\"" + std::to_string(r.height) + "\" fill=\"" + fill + "\"/>\n";
    }

    void text(int x, double top, AnsiView ansi)
    {
        const AnsiView shown = ansi.trimmed();
        if (shown.empty())
            return;
        out_ += "<text x=\"" + std::to_string(x) + "\" y=\"" + number(top + size_ * metrics_.ascent)
            + "\" font-family=\"" + escaped(family_) + "\" font-size=\"" + number(size_) + "\"";
        if (bold_)
            out_ += " font-weight=\"bold\"";
        out_
            += " fill=\"" + colour(text_colour_) + "\" xml:space=\"preserve\">" + escaped(to_utf8(shown)) + "</text>\n";
    }

    int width_;
    int height_;
    std::string out_;
    std::string family_ = "monospace";
    double size_ = default_points * 96.0 / 72.0;
    bool bold_ = false;
    FaceMetrics metrics_ = fixed_pitch_metrics;
    int text_colour_ = 0;
    int pen_colour_ = 0;
    double flow_y_ = 0;
};

} // namespace

std::string paint_list_to_svg(const PaintList& list, int width, int height)
{
    return SvgWriter(width, height).write(list);
}

} // namespace toolkit
