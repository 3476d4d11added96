/*
 * Writes a material as one JSON document, compact or indented. json_object() hands a JsonWriter to
 * json_members(), which supplies the content, while the writer keeps the commas, line breaks and
 * nesting right through two pieces of state, first_ and depth_. Keys and string values both pass
 * through append_json_string(), so escaping is decided in one place.
 */
#include "reports/report.h"

#include "json_members.h"
#include "report_format.h"

#include "base/escape.h"

#include <string>
#include <string_view>

namespace material {

using detail::append_json_string;
using detail::append_shortest;
using detail::append_six_digits;

void detail::append_json_string(std::string& out, std::string_view text)
{
    out += '"';
    while (!text.empty()) {
        const char c = text.front();
        const auto byte = static_cast<unsigned char>(c);
        const std::size_t length = base::utf8_sequence_length(text);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            const char* digits = "0123456789abcdef";
            out += "\\u00";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
            // A C1 control, which a terminal may act on, escaped as C0's are.
            const char* digits = "0123456789abcdef";
            const auto code = static_cast<unsigned char>(text[1]);
            out += "\\u00";
            out += digits[code >> 4];
            out += digits[code & 0xF];
            text.remove_prefix(1);
        } else if (length == 0) {
            // JSON is UTF-8 (RFC 8259) and a strict reader refuses the whole
            // document for one stray byte: the byte is written as the text
            // \xHH, as the messages show it.
            const char* digits = "0123456789ABCDEF";
            // Two backslashes reach the output, because \x is no JSON escape: a reader decodes
            // \\xFF to the four characters \xFF.
            out += "\\\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        text.remove_prefix(1);
    }
    out += '"';
}

void append_json_text(std::string& out, std::string_view text)
{
    append_json_string(out, text);
}

namespace {

// --- JSON ---------------------------------------------------------------------

// Writes members and elements with the commas and, when indented, the line
// breaks between them.
class JsonWriter {
public:
    JsonWriter(std::string& out, JsonLayout layout)
        : out_(out)
        , indented_(layout == JsonLayout::indented)
    {
    }

    void open(char bracket, std::string_view key = {})
    {
        // The separator and key belong to the enclosing level, so they are written before first_
        // and depth_ change for the new one.
        start(key);
        out_ += bracket;
        first_ = true;
        ++depth_;
    }

    void close(char bracket)
    {
        // Depth drops first so that the bracket lines up with the line that opened it. An empty
        // container stays on one line, as {}.
        --depth_;
        if (!first_)
            newline();
        out_ += bracket;
        first_ = false;
    }

    void number(std::string_view key, const std::optional<double>& v)
    {
        start(key);
        // JSON has no NaN or infinity, so these become null just as an unset value does.
        if (v && std::isfinite(*v))
            append_shortest(out_, *v);
        else
            out_ += "null";
    }

    void boolean(std::string_view key, const std::optional<bool>& v)
    {
        start(key);
        out_ += v ? (*v ? "true" : "false") : "null";
    }

    void string(std::string_view key, std::string_view v)
    {
        start(key);
        append_json_string(out_, v);
    }

private:
    void newline()
    {
        if (!indented_)
            return;
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    }

    void start(std::string_view key)
    {
        // The outermost value has neither a comma nor a line break before it.
        if (depth_ > 0) {
            if (!first_)
                out_ += ',';
            newline();
        }
        first_ = false;
        // An empty key means an array element or the outermost value, written without a name.
        if (!key.empty()) {
            append_json_string(out_, key);
            out_ += indented_ ? ": " : ":";
        }
    }

    std::string& out_;
    bool indented_;
    bool first_ = true;
    int depth_ = 0;
};

} // namespace

std::string json_object(const Material& m, JsonLayout layout)
{
    std::string out;
    out.reserve(2048);
    JsonWriter w(out, layout);
    detail::json_members(w, m);
    out += '\n';
    return out;
}

} // namespace material
