// The periodic table as recorded, and the cell under a pointer, without a
// display: properties of the whole table rather than copies of it.

#include "data/fill_units.h"
#include "data/tabula_mod.h"
#include "paint_dump.h"
#include "table/cell_geometry.h"
#include "table/table_drawing.h"
#include "toolkit/recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

using namespace toolkit;
using tabula_mod::grid_col;
using tabula_mod::grid_row;

namespace {

// Slack for coordinates that are sums of floats; a cell is 0.05 wide, five thousand times as much.
constexpr float eps = 1e-5f;

struct Cell {
    float left, top, right, bottom;
};

// The right and bottom edges are float sums made here, so they may differ in the last bit from the
// same edge reached from the neighbouring cell; compare them with eps.
Cell ruled_cell(int z)
{
    PortionRect r = cell_rect(z);
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

PaintList record_table()
{
    DrawingContext context;
    context.recording = true;
    draw_table(context);
    // The list is a member of a local object, which a plain return would copy; hence the explicit
    // move.
    return std::move(context.list);
}

// The table is recorded once for the suite and the tests read that one list. The origin is shared
// as well: a test that changes it has to call set_table_origin before it ends, or the later ones
// measure a shifted table.
class Table : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fill_element_store();
        // The recorded coordinates follow the origin, so it has to be set before the recording.
        set_table_origin();
        recorded = new PaintList(record_table());
        for (const PaintCommand& c : *recorded)
            if (auto* line = std::get_if<Line>(&c))
                lines.push_back(*line);
        // Columns and rows count from 1, so the grid has a spare column 0 and row 0, and they
        // index it directly: column 1 of row 1 is at 1 * 19 + 1 = 20.
        occupied.assign(19 * 10, false);
        for (int z = 1; z <= 103; ++z)
            occupied[grid_row(z) * 19 + grid_col(z)] = true;
    }

    static bool is_occupied(int col, int row)
    {
        // Places off the table count as empty, so a caller may ask for the neighbour beyond an
        // outer edge, column 0 or row 10. The range checks come first because row 10 would index
        // past the end of the vector.
        return col >= 1 && col <= 18 && row >= 1 && row <= 9 && occupied[row * 19 + col];
    }

    static bool horizontal(const Line& l) { return std::fabs(l.y1 - l.y2) < eps; }

    // Whether some recorded line runs along the whole segment.
    static bool covered(float x1, float y1, float x2, float y2)
    {
        // The ends are put in order first, so the direction a line was drawn in does not matter.
        // One line has to span the whole segment; two that meet halfway do not count.
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
            float lx1 = std::min(l.x1, l.x2), lx2 = std::max(l.x1, l.x2);
            float ly1 = std::min(l.y1, l.y2), ly2 = std::max(l.y1, l.y2);
            return lx1 <= x1 + eps && lx2 >= x2 - eps && ly1 <= y1 + eps && ly2 >= y2 - eps;
        });
    }

    static inline PaintList* recorded = nullptr;
    static inline std::vector<Line> lines;
    static inline std::vector<bool> occupied;
};

} // namespace

TEST_F(Table, OneFontThenTheSymbolsThenTheLines)
{
    // One font, 103 symbols and 48 lines. This has to stop the test when it fails, as the loops
    // below index the list by these counts.
    ASSERT_EQ(recorded->size(), 1u + 103u + 48u);
    EXPECT_EQ(std::get<SelectFont>((*recorded)[0]), (SelectFont {AnsiView("Times new Roman"), 14, 700}));
    for (int z = 1; z <= 103; ++z) {
        SCOPED_TRACE(z);
        // The font takes index 0, so the symbol of element z lies at index z and the lines start
        // at 104.
        const auto* text = std::get_if<TextAt>(&(*recorded)[z]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, tabula_mod::symbol(z).trimmed());
        EXPECT_FALSE(text->text.empty());
        EXPECT_NE(text->text.bytes().back(), ' ');
        // The symbol's corner lies 0.01 right of and 0.02 below its cell's corner.
        Cell cell = ruled_cell(z);
        EXPECT_NEAR(text->x, cell.left + 0.01f, eps);
        EXPECT_NEAR(text->y, cell.top + 0.02f, eps);
    }
    for (std::size_t i = 104; i < recorded->size(); ++i)
        EXPECT_TRUE(std::holds_alternative<Line>((*recorded)[i])) << i;
}

TEST_F(Table, SymbolsOfTheFirstAndLastCells)
{
    // Hydrogen's cell starts at 0.04, 0.08, and the symbol's offset of 0.01, 0.02 gives 0.05, 0.1.
    // Element 103 is in column 18 of row 9, whose corner is 0.04 + 17 * 0.05 = 0.89 and 0.08 + 8 *
    // 0.1 = 0.88, so its symbol stands at 0.9, 0.9.
    const auto& hydrogen = std::get<TextAt>((*recorded)[1]);
    EXPECT_FLOAT_EQ(hydrogen.x, 0.05f);
    EXPECT_FLOAT_EQ(hydrogen.y, 0.1f);
    EXPECT_EQ(hydrogen.text.bytes(), "H");
    const auto& last = std::get<TextAt>((*recorded)[103]);
    EXPECT_FLOAT_EQ(last.x, 0.9f);
    EXPECT_FLOAT_EQ(last.y, 0.9f);
    EXPECT_EQ(last.text.bytes(), "Lw");
}

TEST_F(Table, EveryCellIsClosedOnAllFourSides)
{
    for (int z = 1; z <= 103; ++z) {
        SCOPED_TRACE(z);
        Cell c = ruled_cell(z);
        EXPECT_TRUE(covered(c.left, c.top, c.right, c.top)) << "top";
        EXPECT_TRUE(covered(c.left, c.bottom, c.right, c.bottom)) << "bottom";
        EXPECT_TRUE(covered(c.left, c.top, c.left, c.bottom)) << "left";
        EXPECT_TRUE(covered(c.right, c.top, c.right, c.bottom)) << "right";
    }
}

// Each line is cut into the unit edges it runs along; every such edge must
// border an element's cell, so no line crosses a cell or rules an empty one.
TEST_F(Table, EveryLineRunsAlongTheEdgesOfCellsOnly)
{
    for (const Line& l : lines) {
        SCOPED_TRACE(testing::Message() << "(" << l.x1 << ", " << l.y1 << ") to (" << l.x2 << ", " << l.y2 << ")");
        if (horizontal(l)) {
            float edge_row = (l.y1 - 0.08f) / 0.1f; // the row boundary the line lies on
            // A line at y = 0.18 has edge_row 1, so the row below it is 2 and the one above it 1.
            // The quotient is seldom exact in floats, hence rounding rather than truncation, and
            // the check that it was near a whole number.
            int below = static_cast<int>(std::lround(edge_row)) + 1;
            ASSERT_NEAR(edge_row, std::round(edge_row), 1e-3);
            // From x = 0.04 to 0.14 the columns are 1 to 2. A line without length gives a first
            // column one past the last and fails the ASSERT_LE below.
            int first = static_cast<int>(std::lround((std::min(l.x1, l.x2) - 0.04f) / 0.05f)) + 1;
            int last = static_cast<int>(std::lround((std::max(l.x1, l.x2) - 0.04f) / 0.05f));
            ASSERT_LE(first, last);
            for (int col = first; col <= last; ++col)
                EXPECT_TRUE(is_occupied(col, below - 1) || is_occupied(col, below)) << "column " << col;
        } else {
            ASSERT_NEAR(l.x1, l.x2, eps);
            float edge_col = (l.x1 - 0.04f) / 0.05f;
            // The same with the axes exchanged: x = 0.09 gives 1, so the line lies between columns
            // 1 and 2.
            int right = static_cast<int>(std::lround(edge_col)) + 1;
            ASSERT_NEAR(edge_col, std::round(edge_col), 1e-3);
            int first = static_cast<int>(std::lround((std::min(l.y1, l.y2) - 0.08f) / 0.1f)) + 1;
            int last = static_cast<int>(std::lround((std::max(l.y1, l.y2) - 0.08f) / 0.1f));
            ASSERT_LE(first, last);
            for (int row = first; row <= last; ++row)
                EXPECT_TRUE(is_occupied(right - 1, row) || is_occupied(right, row)) << "row " << row;
        }
    }
}

TEST_F(Table, LanthanideTopAndRowSevenBottomShareAHeightButDoNotMeet)
{
    std::vector<Line> at_078;
    for (const Line& l : lines)
        if (horizontal(l) && std::fabs(l.y1 - 0.78f) < eps)
            at_078.push_back(l);
    // Row 7 ends at 0.08 + 7 * 0.1 = 0.78, which is also where row 8 starts. The left line spans
    // columns 1 to 3 and the right one columns 5 to 18; column 4 between them stays open.
    ASSERT_EQ(at_078.size(), 2u);
    std::sort(at_078.begin(), at_078.end(), [](const Line& a, const Line& b) { return a.x1 < b.x1; });
    EXPECT_NEAR(at_078[0].x1, 0.04f, eps);
    EXPECT_NEAR(at_078[0].x2, 0.19f, eps);
    EXPECT_NEAR(at_078[1].x1, 0.24f, eps);
    EXPECT_NEAR(at_078[1].x2, 0.94f, eps);
    EXPECT_LT(at_078[0].x2 + 0.04f, at_078[1].x1);
}

TEST_F(Table, DrawingAgainGivesTheSameList)
{
    // Setting the origin again must put it back at the same place, not add to it; the comparison
    // is exact.
    set_table_origin();
    EXPECT_EQ(record_table(), *recorded);
}

// The table as it has always been drawn, bit for bit: the committed dump was
// taken from the drawing before anything else was drawn beside it. The plain
// view of the table is that same list.
TEST_F(Table, ListIsTheCommittedDumpBitForBit)
{
    std::ifstream file(PLAIN_TABLE_GOLDEN);
    ASSERT_TRUE(file) << "cannot read " << PLAIN_TABLE_GOLDEN;
    std::stringstream golden;
    // Read whole, so that each of the two lists is compared from the dump's first line.
    golden << file.rdbuf();

    set_table_origin();
    DrawingContext plain_view;
    plain_view.recording = true;
    draw_table(plain_view, TableView::plain);
    for (const PaintList* list : {recorded, &plain_view.list}) {
        SCOPED_TRACE(list == recorded ? "the table" : "the plain view");
        std::istringstream want(golden.str());
        std::istringstream got(paint_dump::dump(*list));
        std::string want_line, got_line;
        for (int n = 1; std::getline(want, want_line); ++n) {
            // Stops at the first difference: after one line too many or too few, the rest would
            // differ as well.
            ASSERT_TRUE(std::getline(got, got_line)) << "the list ends before line " << n << ": " << want_line;
            ASSERT_EQ(got_line, want_line) << "line " << n;
        }
        // The loop runs by the dump's lines, so a list with extra commands at its end is caught
        // here.
        EXPECT_FALSE(std::getline(got, got_line)) << "the list goes on after the dump: " << got_line;
    }
}

// The whole table follows its origin: every symbol and every line, the
// lanthanide and actinide block included, and the hit areas with them.
TEST_F(Table, MovingTheOriginMovesTheWholeTable)
{
    // The shift of 0.03 is more than half a cell's width of 0.05, so the point where iron's centre
    // used to be falls outside the moved cell.
    const float dx = 0.03f, dy = -0.05f;
    origin_x += dx;
    origin_y += dy;
    const PaintList moved = record_table();
    const PortionPoint iron = cell_centre(26);
    const std::optional<int> hit = element_at(iron.x, iron.y);
    const PortionPoint old_iron {iron.x - dx, iron.y - dy};
    const std::optional<int> old_hit = element_at(old_iron.x, old_iron.y);
    // Whatever depends on the moved origin has been worked out by now. Putting the origin back
    // before the first ASSERT means that a failure cannot leave it moved for the tests that
    // follow.
    set_table_origin();

    ASSERT_EQ(moved.size(), recorded->size());
    for (std::size_t i = 0; i < moved.size(); ++i) {
        SCOPED_TRACE(i);
        if (const auto* t = std::get_if<TextAt>(&moved[i])) {
            const auto& was = std::get<TextAt>((*recorded)[i]);
            EXPECT_NEAR(t->x, was.x + dx, eps);
            EXPECT_NEAR(t->y, was.y + dy, eps);
        } else if (const auto* l = std::get_if<Line>(&moved[i])) {
            const auto& was = std::get<Line>((*recorded)[i]);
            EXPECT_NEAR(l->x1, was.x1 + dx, eps);
            EXPECT_NEAR(l->x2, was.x2 + dx, eps);
            EXPECT_NEAR(l->y1, was.y1 + dy, eps);
            EXPECT_NEAR(l->y2, was.y2 + dy, eps);
        } else {
            // What is neither text nor line, the font, has no position and must be unchanged.
            EXPECT_EQ(moved[i], (*recorded)[i]);
        }
    }
    EXPECT_EQ(hit, 26);
    EXPECT_NE(old_hit, 26);
}

// The whole ruled cell answers the pointer, open at its lines. Hydrogen's
// cell spans x 0.04 to 0.09 and y 0.08 to 0.18.
TEST_F(Table, HitTestCases)
{
    struct Case {
        const char* what;
        float x, y;
        std::optional<int> want;
    } cases[] = {
        {"hydrogen's centre", 0.065f, 0.13f, 1},
        {"just inside the left line", 0.0401f, 0.13f, 1},
        {"just inside the right line", 0.0899f, 0.13f, 1},
        {"just inside the top line", 0.065f, 0.0801f, 1},
        {"just inside the bottom line", 0.065f, 0.1799f, 1},
        {"the lower right of the cell, below the old small area", 0.085f, 0.17f, 1},
        {"on the line between lithium and beryllium", 0.09f, 0.23f, std::nullopt},
        {"just right of that line, in beryllium", 0.0901f, 0.23f, 4},
        {"above the table", 0.06f, 0.075f, std::nullopt},
        {"left of the table", 0.035f, 0.13f, std::nullopt},
        {"between hydrogen and helium", 0.5f, 0.13f, std::nullopt},
        {"iron", 0.41f, 0.43f, 26},
        {"helium", 0.91f, 0.11f, 2},
        {"element 103", 0.91f, 0.91f, 103},
        {"the empty start of the lanthanide row", 0.11f, 0.81f, std::nullopt},
        {"the gap between row 7 and the lanthanides, right of actinium", 0.2f, 0.75f, std::nullopt},
        {"below the table", 0.5f, 0.99f, std::nullopt},
        {"on the status bar", 0.06f, 1.05f, std::nullopt},
        {"left of the window", -0.1f, 0.11f, std::nullopt},
        {"far outside", 1e30f, -1e30f, std::nullopt},
        {"not a number", std::nanf(""), 0.11f, std::nullopt},
    };
    // The points just inside a line are 0.0001 from it, well above float rounding. Between
    // hydrogen and helium, x = 0.5 gives (0.5 - 0.04) / 0.05 = 9.2, column 10, which has no
    // element in row 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(element_at(c.x, c.y), c.want);
    }
}

// Points exactly on a cell's line lie outside it; the next float inwards
// lies inside. Every cell, every side.
TEST_F(Table, PointsExactlyOnALineAreOutsideTheCell)
{
    for (int z = 1; z <= 103; ++z) {
        SCOPED_TRACE(z);
        const PortionRect r = cell_rect(z);
        const PortionPoint c = cell_centre(z);
        // The middle of each side, with the direction that leads into the cell.
        struct Edge {
            float x, y;
            float in_x, in_y; // the direction inwards
        } edges[] = {
            {r.x, c.y, 1, 0},
            {r.x + r.width, c.y, -1, 0},
            {c.x, r.y, 0, 1},
            {c.x, r.y + r.height, 0, -1},
        };
        for (const Edge& e : edges) {
            // Asks just that the point is not in this cell, whatever else the hit test answers
            // there.
            EXPECT_NE(element_at(e.x, e.y), z) << e.x << ", " << e.y;
            // nextafter goes one representable float towards its second argument, so in_x gives
            // the direction and not the distance. A hit test with a tolerance at its edges would
            // fail here.
            const float ix = e.in_x == 0 ? e.x : std::nextafter(e.x, e.x + e.in_x);
            const float iy = e.in_y == 0 ? e.y : std::nextafter(e.y, e.y + e.in_y);
            EXPECT_EQ(element_at(ix, iy), z) << ix << ", " << iy;
        }
    }
}

TEST_F(Table, EveryCentreAndCornerHitsItsOwnElement)
{
    for (int z = 1; z <= 103; ++z) {
        SCOPED_TRACE(z);
        const PortionPoint c = cell_centre(z);
        EXPECT_EQ(element_at(c.x, c.y), z);
        // Just inside each corner of the cell, as drawn.
        const Cell cell = ruled_cell(z);
        // Larger than the rounding in left + width, so the four points are inside whichever way
        // the sums were rounded.
        const float inset = 1e-4f;
        for (float x : {cell.left + inset, cell.right - inset})
            for (float y : {cell.top + inset, cell.bottom - inset})
                EXPECT_EQ(element_at(x, y), z) << x << ", " << y;
    }
}
