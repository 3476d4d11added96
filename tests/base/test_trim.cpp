// The one trim: the caller's set of blanks, bytes or UTF-8 sequences, taken
// from the ends only.

#include "base/trim.h"

#include <gtest/gtest.h>

namespace {

TEST(Trim, TakesTheSetsBlanksFromTheEndsOnly)
{
    struct Case {
        std::string_view text;
        base::Blanks blanks;
        std::string_view trimmed;
    } cases[] = {
        {"  Cu  Ka \t", base::SPACE_AND_TAB, "Cu  Ka"},
        {"\tx\t", base::SPACE, "\tx\t"},
        {"x \r", base::LINE_BLANKS, "x"},
        {"x \r", base::SPACE_AND_TAB, "x \r"},
        {"\v>seq 1\f\n", base::WHITE_SPACE, ">seq 1"},
        {" \t ", base::SPACE_AND_TAB, ""},
        {"", base::WHITE_SPACE, ""},
        {"\u00A02.5\u2009g/cm3\u202F", base::QUANTITY_BLANKS, "2.5\u2009g/cm3"},
        // The no-break space's last byte alone is no blank.
        {"2\xA0", base::QUANTITY_BLANKS, "2\xA0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(base::trim(c.text, c.blanks), c.trimmed);
    }
    EXPECT_EQ(base::trim_start("  a b  ", base::SPACE), "a b  ");
    EXPECT_EQ(base::trim_end("  a b  ", base::SPACE), "  a b");
    EXPECT_EQ(trim_right("Fe   "), "Fe");
    EXPECT_TRUE(base::is_blank('\r', base::LINE_BLANKS));
    EXPECT_FALSE(base::is_blank('\r', base::SPACE_AND_TAB));
    EXPECT_FALSE(base::is_blank('\xC2', base::QUANTITY_BLANKS));
}

} // namespace
