// The display-free half of the toolkit: recording, pixel mapping, placement,
// status texts and text conversion.

#include "base/ansi_text.h"
#include "toolkit/failure.h"
#include "toolkit/placement.h"
#include "toolkit/recording.h"
#include "toolkit/status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace toolkit;

namespace toolkit {
void PrintTo(const PixelRect& r, std::ostream* os)
{
    *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
} // namespace toolkit

namespace {

std::string last_failure;
void remember_failure(std::string_view message)
{
    last_failure = message;
}

DrawingContext recording_context()
{
    DrawingContext c;
    c.recording = true;
    return c;
}

} // namespace

TEST(Recording, KeepsEachCallWithItsValuesInOrder)
{
    DrawingContext c = recording_context();
    NEW_FONT(c, "Times new Roman", 14, true);
    WRITE_TEXT(c, "H", TextPoint {0.05f, 0.1f});
    WRITE_TEXT(c, "red", 255);
    WRITE_TEXT(c, "flow");
    WRITE_TEXT(c, "Gd", TextPoint {0.4f, 0.8f}, 0xffffff);
    NEW_PEN(c, 0);
    DRAW_LINE(c, {.end_y = 0.78f, .start_x = 0.04f, .start_y = 0.08f});
    DRAW_LINE(c, {.end_x = 0.09f, .start_x = 0.04f, .start_y = 0.08f});
    FILL_RECT(c, {0.04f, 0.08f, 0.05f, 0.1f}, 0x3f2a1b);
    HATCH_RECT(c, {0.1f, 0.2f, 0.3f, 0.4f}, 0x909090);
    FRAME_RECT(c, {0.5f, 0.6f, 0.05f, 0.1f}, 0xff0000, 3);
    FRAME_RECT(c, {0.5f, 0.6f, 0.05f, 0.1f}, 0xff0000, 0);

    PaintList want {
        SelectFont {AnsiView("Times new Roman"), 14, 700},
        TextAt {0.05f, 0.1f, AnsiView("H")},
        TextColour {255},
        TextFlow {AnsiView("red")},
        TextFlow {AnsiView("flow")},
        TextColour {0xffffff},
        TextAt {0.4f, 0.8f, AnsiView("Gd")},
        PenColour {0},
        Line {0.04f, 0.08f, 0.04f, 0.78f}, // the missing end x equals the start's
        Line {0.04f, 0.08f, 0.09f, 0.08f},
        FillRect {0.04f, 0.08f, 0.05f, 0.1f, 0x3f2a1b},
        HatchRect {0.1f, 0.2f, 0.3f, 0.4f, 0x909090},
        FrameRect {0.5f, 0.6f, 0.05f, 0.1f, 0xff0000, 3},
        FrameRect {0.5f, 0.6f, 0.05f, 0.1f, 0xff0000, 1}, // a frame is at least one pixel wide
    };
    EXPECT_EQ(c.list, want);
}

TEST(Recording, DrawingOnAContextThatIsNotRecordingIsReported)
{
    set_failure_reporter(remember_failure);
    DrawingContext c;
    last_failure.clear();
    DRAW_LINE(c, {.end_x = 1, .start_x = 0, .start_y = 0});
    EXPECT_NE(last_failure.find("DRAW_LINE"), std::string::npos);
    last_failure.clear();
    WRITE_TEXT(c, "x");
    EXPECT_NE(last_failure.find("not recording"), std::string::npos);
    for (const char* operation : {"FILL_RECT", "HATCH_RECT", "FRAME_RECT"}) {
        last_failure.clear();
        if (operation[0] == 'F' && operation[1] == 'I')
            FILL_RECT(c, {0, 0, 1, 1}, 0);
        else if (operation[0] == 'H')
            HATCH_RECT(c, {0, 0, 1, 1}, 0);
        else
            FRAME_RECT(c, {0, 0, 1, 1}, 0, 2);
        EXPECT_NE(last_failure.find(operation), std::string::npos) << last_failure;
    }
    EXPECT_TRUE(c.list.empty());
    set_failure_reporter(nullptr);
}

TEST(PixelMapping, TruncatesTowardZeroAndStaysInRange)
{
    struct Case {
        int extent;
        float p;
        int want;
    } cases[] = {
        {614, 0.0f, 0},
        {614, 0.05f, 30}, // 30.7
        {614, 0.94f, 577}, // 577.16
        {1228, 0.05f, 61}, // doubling the width doubles the distance, to a pixel
        {293, 0.5f, 146},
        {100, 1.0f, 100},
        {100, -0.005f, 0},
        {480, 0.45f, 216}, // not 215: the product is rounded to single precision first
        {100, 0.29f, 29},
        {100, std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {100, -std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
        {100, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.extent << " x " << c.p);
        EXPECT_EQ(portion_to_pixel(c.extent, c.p), c.want);
    }
    EXPECT_FLOAT_EQ(pixel_to_portion(614, 307), 0.5f);
    EXPECT_EQ(pixel_to_portion(0, 5), 0.0f);
}

TEST(PixelMapping, RectanglesCoverUpToTheirMappedFarEdges)
{
    constexpr int int_max = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        float x, y, width, height;
        PixelRect want;
    } cases[] = {
        {"a cell at 614 x 320", 0.04f, 0.08f, 0.05f, 0.1f, {24, 25, 31, 32}}, // 24.56 to 55.26, 25.6 to 57.6
        {"the whole area", 0.0f, 0.0f, 1.0f, 1.0f, {0, 0, 614, 320}},
        {"a negative extent counts from the other side", 0.5f, 0.5f, -0.25f, -0.25f, {153, 80, 154, 80}},
        {"thinner than a pixel", 0.5f, 0.5f, 0.0001f, 0.25f, {307, 160, 0, 80}},
        {"far outside", 1e30f, 1e30f, 1e30f, 1e30f, {int_max, int_max, 0, 0}},
        {"wider than any area", -1e30f, 0.0f, 2e30f, 1.0f, {std::numeric_limits<int>::min(), 0, int_max, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(portion_rect_to_pixels(614, 320, c.x, c.y, c.width, c.height), c.want);
    }
    EXPECT_TRUE((PixelRect {3, 4, 0, 5}).empty());
    EXPECT_FALSE((PixelRect {3, 4, 1, 1}).empty());

    // Rectangles that share an edge tile: each ends where the next begins.
    for (int extent : {97, 320, 614, 1237}) {
        SCOPED_TRACE(extent);
        for (int i = 0; i < 18; ++i) {
            float x = 0.04f + 0.05f * static_cast<float>(i);
            PixelRect a = portion_rect_to_pixels(extent, extent, x, 0, 0.05f, 1);
            PixelRect b = portion_rect_to_pixels(extent, extent, x + 0.05f, 0, 0.05f, 1);
            EXPECT_EQ(a.x + a.width, b.x) << i;
        }
    }
}

TEST(Placement, FractionsOfTheScreenTruncatedAndCapped)
{
    PixelRect xga {0, 0, 1024, 768};
    EXPECT_EQ(place_on_screen(xga, xga, 0.2f, 0.01f, 0.6f, 0.45f), (PixelRect {204, 7, 614, 345}));
    EXPECT_EQ(place_on_screen(xga, xga, 0.2f, 0.46f, 0.6f, 0.5f), (PixelRect {204, 353, 614, 384}));

    // A usable area smaller than the window: capped, and moved to stay on it.
    PixelRect small {0, 0, 640, 480};
    PixelRect panel {0, 24, 640, 456};
    EXPECT_EQ(place_on_screen(small, panel, 0.2f, 0.01f, 1.2f, 0.45f), (PixelRect {0, 24, 640, 216}));
    EXPECT_EQ(place_on_screen(small, panel, 0.9f, 0.9f, 0.6f, 0.5f), (PixelRect {256, 240, 384, 240}));
    // A second screen to the right keeps its own origin.
    PixelRect right {1920, 0, 1280, 1024};
    EXPECT_EQ(place_on_screen(right, right, 0.2f, 0.01f, 0.6f, 0.45f), (PixelRect {2176, 10, 768, 460}));
}

// The calculator's window beside the main window. The main window is where
// the viewer puts it, 0.2 and 0.01 of the screen for 0.6 × 0.45, frame
// included; the calculator would like 680 × 860 and needs 480 × 300.
TEST(Placement, BesideTheOtherWindowWhereThereIsRoomElseCoveringTheLeast)
{
    struct Case {
        const char* what;
        PixelRect usable, other;
        PixelSize preferred, least;
        PixelRect want;
    } cases[] = {
        // 320 pixels either side are too few; the 540 below are room.
        {"1600x1000, the viewer's place",
            {0, 0, 1600, 1000},
            {320, 10, 960, 450},
            {680, 860},
            {480, 300},
            {320, 460, 680, 540}},
        // At 2x the same screen is 800 x 500 pixels of the program: the 270
        // below are room for the least, and the window moves left to fit.
        {"2x, the viewer's place", {0, 0, 800, 500}, {160, 5, 480, 225}, {680, 860}, {400, 250}, {120, 230, 680, 270}},
        {"main window at the left", {0, 0, 1600, 1000}, {0, 0, 800, 600}, {680, 860}, {480, 300}, {800, 0, 680, 860}},
        {"main window at the right",
            {0, 0, 1600, 1000},
            {800, 0, 800, 600},
            {680, 860},
            {480, 300},
            {120, 0, 680, 860}},
        // 400 pixels either side, none above or below: the least size at the
        // right edge covers 80 x 300 of it, less than any larger window.
        {"main window in the centre, full height",
            {0, 0, 1600, 1000},
            {400, 0, 800, 1000},
            {680, 860},
            {480, 300},
            {1120, 0, 480, 300}},
        // 640 x 480 under a 24-pixel panel: no side has the room; the least
        // size in the bottom left corner covers 352 x 60 of the main window.
        {"small screen with a panel",
            {0, 24, 640, 456},
            {128, 24, 384, 216},
            {680, 860},
            {480, 300},
            {0, 180, 480, 300}},
        {"main window fills the area",
            {0, 0, 1600, 1000},
            {0, 0, 1600, 1000},
            {680, 860},
            {480, 300},
            {1120, 0, 480, 300}},
        {"a second screen keeps its origin",
            {1600, 0, 1280, 1024},
            {1856, 10, 768, 460},
            {680, 860},
            {480, 300},
            {1856, 470, 680, 554}},
        // The main window dragged half off the area to the left: the room on
        // its right counts from the area's edge.
        {"main window half off the area",
            {0, 0, 1600, 1000},
            {-400, 100, 800, 600},
            {680, 860},
            {480, 300},
            {400, 100, 680, 860}},
        {"a window above the main window",
            {0, 0, 1000, 1000},
            {0, 400, 1000, 600},
            {680, 860},
            {480, 300},
            {0, 0, 680, 400}},
        {"no usable area", {0, 0, 0, 0}, {0, 0, 100, 100}, {680, 860}, {480, 300}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(place_beside(c.usable, c.other, c.preferred, c.least), c.want);
    }
}

// On a small area, every placement is wholly on it, never larger than
// preferred, and covers no more of the other window than the best place that
// a search of every pixel position finds for any of the sizes it may take.
TEST(Placement, BesideIsOnTheAreaAndCoversNoMoreThanAnySearchFinds)
{
    const PixelRect usable {2, 3, 40, 30};
    auto covered = [](const PixelRect& a, const PixelRect& b) {
        const int w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
        const int h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
        return w > 0 && h > 0 ? w * h : 0;
    };
    for (const PixelSize preferred : {PixelSize {12, 9}, PixelSize {30, 25}, PixelSize {50, 40}})
        for (const PixelRect other : {PixelRect {10, 8, 20, 14},
                 PixelRect {2, 3, 25, 30},
                 PixelRect {20, 3, 22, 12},
                 PixelRect {0, 0, 44, 34},
                 PixelRect {14, 10, 10, 8},
                 PixelRect {6, 7, 32, 22},
                 PixelRect {9, 3, 24, 26}}) {
            SCOPED_TRACE(testing::Message()
                << "other at " << other.x << "," << other.y << " " << other.width << "x" << other.height
                << ", preferred " << preferred.width << "x" << preferred.height);
            const PixelSize least {std::min(preferred.width, 10), std::min(preferred.height, 8)};
            const PixelRect r = place_beside(usable, other, preferred, least);
            EXPECT_GE(r.x, usable.x);
            EXPECT_GE(r.y, usable.y);
            EXPECT_LE(r.x + r.width, usable.x + usable.width);
            EXPECT_LE(r.y + r.height, usable.y + usable.height);
            EXPECT_LE(r.width, preferred.width);
            EXPECT_LE(r.height, preferred.height);
            EXPECT_GE(r.width, std::min(least.width, usable.width));
            EXPECT_GE(r.height, std::min(least.height, usable.height));
            int best = covered(r, other);
            for (int w = least.width; w <= std::min(preferred.width, usable.width); ++w)
                for (int h = least.height; h <= std::min(preferred.height, usable.height); ++h)
                    for (int x = usable.x; x + w <= usable.x + usable.width; ++x)
                        for (int y = usable.y; y + h <= usable.y + usable.height; ++y)
                            best = std::min(best, covered({x, y, w, h}, other));
            EXPECT_EQ(covered(r, other), best);
        }
}

TEST(StatusTexts, DateIsMonthDayYearAndTimeHasNoLeadingZero)
{
    std::tm t {};
    t.tm_year = 2027 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 3;
    t.tm_hour = 9;
    t.tm_min = 5;
    EXPECT_EQ(format_status_date(t), "01-03-2027");
    EXPECT_EQ(format_status_time(t), " 9:05");
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    EXPECT_EQ(format_status_date(t), "12-31-2027");
    EXPECT_EQ(format_status_time(t), "23:59");
}

TEST(StatusFields, OnlyThePartsGivenChange)
{
    StatusField f;
    SET_STATUS_FIELD(f, {.kind = STATUS_TEXT, .width = 0.7f, .text = AnsiView(" ")});
    SET_STATUS_FIELD(f, {.text = AnsiView("Fer")});
    EXPECT_EQ(f.kind, STATUS_TEXT);
    EXPECT_EQ(f.width, 0.7f);
    EXPECT_EQ(f.text.bytes(), "Fer");
    const std::string long_text(200, 'x');
    SET_STATUS_FIELD(f, {.text = AnsiView::from_bytes(long_text)});
    EXPECT_EQ(f.text.size(), STATUS_TEXT_LENGTH);
}

TEST(AnsiText, DegreeSignAndTheWindowsRange)
{
    EXPECT_EQ(to_utf8(AnsiView::from_bytes("n\xB0"
                                           "3")),
        "n\xC2\xB0"
        "3");
    EXPECT_EQ(to_utf8(AnsiView::from_bytes("\x80")), "\xE2\x82\xAC"); // euro sign in code page 1252
    EXPECT_EQ(to_utf16(AnsiView::from_bytes("\xB0\x93")), std::u16string(u"\u00B0\u201C"));
    EXPECT_EQ(to_utf8("plain"), "plain");
}

TEST(AnsiText, UTF8ComesBackToTheCodePageEveryByteAsItWas)
{
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(to_ansi(to_utf8(AnsiView::from_bytes(byte))).bytes(), byte) << "byte " << b;
    }
    struct Case {
        const char* utf8;
        const char* want;
    } cases[] = {
        {"Wavelength (\xC3\x85)", "Wavelength (\xC5)"},
        {"Cu K\xCE\xB1", "Cu K?"}, // no alpha in the code page
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"},
        {"\xF0\x9F\x98\x80!", "?!"}, // a character outside the BMP
        {"a\xC3", "a?"}, // cut short
        {"\xFF\x80z", "??z"}, // bytes that start nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(to_ansi(c.utf8).bytes(), c.want);
    }
}
