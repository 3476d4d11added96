// The one result type: a value or its error, and TRY passing the error on
// from a step to its caller, for values that can only be moved too.

#include "base/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Fault {
    int column = 0;
    std::string what;
};

using Count = base::Result<int, Fault>;

Count count_of(std::string_view text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return Fault {1, "not a count"};
    return static_cast<int>(text.size());
}

// Two steps through TRY: the first failure ends the function with its error.
Count sum_of(std::string_view a, std::string_view b)
{
    const int x = TRY(count_of(a));
    const int y = TRY(count_of(b));
    return x + y;
}

base::Result<std::unique_ptr<int>, Fault> boxed(std::string_view text)
{
    return std::make_unique<int>(TRY(count_of(text)));
}

base::Result<int, Fault> unboxed(std::string_view text)
{
    std::unique_ptr<int> box = TRY(boxed(text));
    return *box;
}

// An error of a step converted where the caller's error type says how.
struct Message {
    std::string text;
    Message(const Fault& f)
        : text(std::to_string(f.column) + ": " + f.what)
    {
    }
};

base::Result<int, Message> counted(std::string_view text)
{
    return TRY(count_of(text)) * 2;
}

TEST(Result, ValueOrError)
{
    const Count good = count_of("123");
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good, 3);
    const Count bad = count_of("12a");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().what, "not a count");
}

TEST(Result, TryPassesTheFirstErrorOn)
{
    EXPECT_EQ(sum_of("12", "345").value(), 5);
    const Count second = sum_of("12", "x");
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().column, 1);
    EXPECT_FALSE(sum_of("", "1"));
}

TEST(Result, TryMovesValuesThatCannotBeCopied)
{
    EXPECT_EQ(unboxed("4444").value(), 4);
    EXPECT_FALSE(unboxed("four"));
}

TEST(Result, TryConvertsTheErrorAtTheEdge)
{
    EXPECT_EQ(counted("22").value(), 4);
    const auto bad = counted("?");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().text, "1: not a count");
}

// When the value and the error are of one type, failure() says which.
TEST(Result, FailureTellsAnErrorFromAValueOfTheSameType)
{
    const base::Result<std::string, std::string> value = std::string("text");
    const base::Result<std::string, std::string> error = base::failure(std::string("why"));
    EXPECT_TRUE(value);
    EXPECT_FALSE(error);
    EXPECT_EQ(error.error(), "why");
}

} // namespace
