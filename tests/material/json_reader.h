/*
 * Turns a JSON text into a tree of Values by recursive descent and lets a caller walk that tree by
 * key. parse() wraps the text in a Reader, whose document() calls value(); value() picks a branch
 * by the next character and calls itself for members and elements. The methods share one position
 * in the text, which each moves past what it has read. A failure comes back as an empty optional
 * and is passed straight up, so a caller gets the whole tree or nothing.
 */
#pragma once

// A strict little JSON reader for the tests: enough to check that the
// calculator's output is well-formed, which keys it has and what numbers it
// holds. Numbers are read with strtod, so a round trip can be checked exactly.

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace json {

struct Value;
using Array = std::vector<Value>;
using Object = std::vector<std::pair<std::string, Value>>; // in the order written

// Arrays and objects sit behind shared_ptr, so copying a Value shares the container instead of
// cloning it. nullptr_t comes first in the variant, which makes a default Value a JSON null.
struct Value {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>> v;

    bool is_null() const { return std::holds_alternative<std::nullptr_t>(v); }
    bool is_number() const { return std::holds_alternative<double>(v); }
    bool is_string() const { return std::holds_alternative<std::string>(v); }
    bool is_bool() const { return std::holds_alternative<bool>(v); }
    const Object* object() const
    {
        // The pointer is borrowed: it lives as long as some Value still shares the container. Any
        // other type gives nullptr.
        auto p = std::get_if<std::shared_ptr<Object>>(&v);
        return p ? p->get() : nullptr;
    }
    const Array* array() const
    {
        auto p = std::get_if<std::shared_ptr<Array>>(&v);
        return p ? p->get() : nullptr;
    }
    // Throws std::bad_variant_access if the Value holds another type, as string() does.
    double number() const { return std::get<double>(v); }
    const std::string& string() const { return std::get<std::string>(v); }

    // The member of an object by key; a null Value when absent.
    const Value& operator[](std::string_view key) const
    {
        // Static, because a reference to it is returned. Lookups can therefore be chained: a
        // missing key, or a Value that is no object, gives null, and indexing that gives null
        // again. With a duplicate key the first one written is found.
        static const Value none {};
        if (const Object* o = object())
            for (const auto& [k, value] : *o)
                if (k == key)
                    return value;
        return none;
    }
};

class Reader {
public:
    explicit Reader(std::string_view text)
        : s_(text)
    {
    }

    // The one value of the text, with nothing but whitespace around it.
    std::optional<Value> document()
    {
        // The trailing space is skipped only after the value, so anything left before the end, as
        // in "1 2", fails the whole text.
        auto v = value(0);
        space();
        if (!v || i_ != s_.size())
            return std::nullopt;
        return v;
    }

private:
    void space()
    {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t' || s_[i_] == '\r'))
            ++i_;
    }

    // Moves only on a full match, so value() can try one word after another from the same place.
    bool literal(std::string_view word)
    {
        if (s_.substr(i_, word.size()) != word)
            return false;
        i_ += word.size();
        return true;
    }

    std::optional<std::string> string()
    {
        if (i_ >= s_.size() || s_[i_] != '"')
            return std::nullopt;
        ++i_;
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            // Unsigned, so that bytes from 0x80 up, as in UTF-8, do not compare as below 0x20;
            // they are copied unchanged. Raw control characters must be escaped.
            const auto c = static_cast<unsigned char>(s_[i_]);
            if (c < 0x20)
                return std::nullopt;
            if (c != '\\') {
                out += s_[i_++];
                continue;
            }
            if (++i_ >= s_.size())
                return std::nullopt;
            const char e = s_[i_++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u': {
                if (i_ + 4 > s_.size())
                    return std::nullopt;
                const unsigned long code = std::strtoul(std::string(s_.substr(i_, 4)).c_str(), nullptr, 16);
                // The calculator escapes control characters only, C1's too.
                if (code >= 0xA0)
                    return std::nullopt;
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else {
                    // Codes 0x80 to 0x9F take two bytes in UTF-8: 0x85 becomes C2 85.
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                i_ += 4;
                break;
            }
            default:
                return std::nullopt;
            }
        }
        // The text ended before the closing quote.
        if (i_ >= s_.size())
            return std::nullopt;
        ++i_;
        return out;
    }

    std::optional<double> number()
    {
        const std::size_t from = i_;
        if (i_ < s_.size() && s_[i_] == '-')
            ++i_;
        auto digits = [&] {
            const std::size_t d = i_;
            while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9')
                ++i_;
            return i_ > d;
        };
        // Taken after the sign, so "-01" is refused as "01" is, while "0" and "-0.5" pass.
        const std::size_t whole = i_;
        if (!digits())
            return std::nullopt;
        if (s_[whole] == '0' && i_ - whole > 1) // no leading zeros
            return std::nullopt;
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            if (!digits())
                return std::nullopt;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-'))
                ++i_;
            if (!digits())
                return std::nullopt;
        }
        // The copy ends in a null, which strtod needs and a string_view does not promise; it also
        // stops strtod at the characters checked above.
        return std::strtod(std::string(s_.substr(from, i_ - from)).c_str(), nullptr);
    }

    std::optional<Value> value(int depth)
    {
        // Bounds the recursion. The outermost value has depth 0, so 65 nested arrays pass if the
        // innermost is empty, but a number inside it would be at depth 65 and fails.
        if (depth > 64)
            return std::nullopt;
        space();
        if (i_ >= s_.size())
            return std::nullopt;
        const char c = s_[i_];
        if (c == '{') {
            ++i_;
            auto object = std::make_shared<Object>();
            space();
            if (i_ < s_.size() && s_[i_] == '}') {
                ++i_;
                return Value {object};
            }
            for (;;) {
                space();
                auto key = string();
                space();
                if (!key || i_ >= s_.size() || s_[i_] != ':')
                    return std::nullopt;
                ++i_;
                auto member = value(depth + 1);
                if (!member)
                    return std::nullopt;
                // Duplicate keys are all kept, in order.
                object->emplace_back(*key, *member);
                space();
                if (i_ < s_.size() && s_[i_] == ',') {
                    // Another key must follow, so a trailing comma fails in string().
                    ++i_;
                    continue;
                }
                if (i_ < s_.size() && s_[i_] == '}') {
                    ++i_;
                    return Value {object};
                }
                return std::nullopt;
            }
        }
        if (c == '[') {
            ++i_;
            auto array = std::make_shared<Array>();
            space();
            if (i_ < s_.size() && s_[i_] == ']') {
                ++i_;
                return Value {array};
            }
            for (;;) {
                auto element = value(depth + 1);
                if (!element)
                    return std::nullopt;
                array->push_back(*element);
                space();
                if (i_ < s_.size() && s_[i_] == ',') {
                    // After a comma value() must find an element; in "[1,]" it meets the bracket
                    // and fails.
                    ++i_;
                    continue;
                }
                if (i_ < s_.size() && s_[i_] == ']') {
                    ++i_;
                    return Value {array};
                }
                return std::nullopt;
            }
        }
        if (c == '"') {
            auto s = string();
            return s ? std::optional<Value>(Value {*s}) : std::nullopt;
        }
        if (literal("null"))
            return Value {nullptr};
        if (literal("true"))
            return Value {true};
        if (literal("false"))
            return Value {false};
        // Whatever matched nothing above must be a number; number() refuses a text that starts
        // with neither a digit nor a minus.
        auto n = number();
        return n ? std::optional<Value>(Value {*n}) : std::nullopt;
    }

    // Not owned: the text must outlive the Reader. The Values hold copies and do not depend on it.
    std::string_view s_;
    // Never rewound, so a Reader serves for one document() call.
    std::size_t i_ = 0;
};

// Empty or blank text gives nullopt, whereas the text "null" gives a Value that is null.
inline std::optional<Value> parse(std::string_view text)
{
    return Reader(text).document();
}

} // namespace json
