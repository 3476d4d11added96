#include "base/escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Escape, ControlsAndBrokenUtf8BecomeHexOnOneLine)
{
    struct Case {
        std::string text;
        std::string want;
    } cases[] = {
        {"SiO2", "SiO2"},
        {"", ""},
        {"2H2O\nX", "2H2O\\x0AX"},
        {"2H2O\x1b]0;pwned\a", "2H2O\\x1B]0;pwned\\x07"},
        {"a\tb\rc\x7f", "a\\x09b\\x0Dc\\x7F"},
        {"Si\xffO2", "Si\\xFFO2"},
        // A C1 control (U+009B, a terminal's one-byte CSI) and the line separator.
        {"x\xc2\x9b"
         "2J",
            "x\\xC2\\x9B2J"},
        {"a\xe2\x80\xa8z", "a\\xE2\\x80\\xA8z"},
        // Overlong, surrogate, past U+10FFFF, cut short: each byte on its own.
        {"\xc0\xaf", "\\xC0\\xAF"},
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"µm\xe2\x82", "µm\\xE2\\x82"},
        // Printable text past ASCII stays as it is.
        {"CuSO4·5H₂O Å⁻²", "CuSO4·5H₂O Å⁻²"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(base::escaped(c.text), c.want);
    }
    EXPECT_EQ(base::quoted("a\nb"), "'a\\x0Ab'");
}

TEST(Escape, CutAtTheLimitInCharactersWithAnEllipsis)
{
    EXPECT_EQ(base::escaped("abcdef", 6), "abcdef");
    EXPECT_EQ(base::escaped("abcdefg", 6), "abcde…");
    // Characters, not bytes: six of them fit in six.
    EXPECT_EQ(base::escaped("ÅÅÅÅÅÅ", 6), "ÅÅÅÅÅÅ");
    EXPECT_EQ(base::escaped("ÅÅÅÅÅÅÅ", 6), "ÅÅÅÅÅ…");
    // An escape is never cut in two: it counts as its four characters.
    EXPECT_EQ(base::escaped("abc\x01", 7), "abc\\x01");
    EXPECT_EQ(base::escaped("abc\x01z", 7), "abc…");
    const std::string huge(129072, 'H');
    const std::string shown = base::escaped(huge);
    EXPECT_EQ(shown, std::string(base::ECHO_LIMIT - 1, 'H') + "…");
    EXPECT_EQ(base::escaped(huge, std::string::npos), huge);
}

TEST(Escape, Utf8SequenceLength)
{
    EXPECT_EQ(base::utf8_sequence_length(""), 0u);
    EXPECT_EQ(base::utf8_sequence_length("a"), 1u);
    EXPECT_EQ(base::utf8_sequence_length("µ"), 2u);
    EXPECT_EQ(base::utf8_sequence_length("⁻"), 3u);
    EXPECT_EQ(base::utf8_sequence_length("\xf0\x9f\x98\x80"), 4u);
    EXPECT_EQ(base::utf8_sequence_length("\x80"), 0u);
    EXPECT_EQ(base::utf8_sequence_length("\xe2\x81"), 0u);
}

} // namespace
