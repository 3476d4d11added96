#include "base/escape.h"

namespace base {

std::size_t utf8_sequence_length(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

namespace {

// Whether the well-formed sequence at the start of text is a control a
// terminal acts on or a break that would end the message's line.
bool control(std::string_view sequence)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    if (sequence.size() == 1)
        return byte(0) < 0x20 || byte(0) == 0x7F;
    if (sequence.size() == 2)
        return byte(0) == 0xC2 && byte(1) < 0xA0; // U+0080 to U+009F
    return sequence.size() == 3 && byte(0) == 0xE2 && byte(1) == 0x80 && (byte(2) == 0xA8 || byte(2) == 0xA9);
}

void append_hex(std::string& out, std::string_view bytes)
{
    constexpr char hex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += "\\x";
        out += hex[b >> 4];
        out += hex[b & 0xF];
    }
}

} // namespace

std::string escaped(std::string_view text, std::size_t limit)
{
    std::string out;
    std::size_t characters = 0;
    // Where the text stood when `limit - 1` characters had been written,
    // which is where it is cut if more than `limit` follow.
    std::size_t cut_at = std::string::npos;
    while (!text.empty()) {
        const std::size_t length = utf8_sequence_length(text);
        const std::string_view sequence = text.substr(0, length == 0 ? 1 : length);
        const bool hex = length == 0 || control(sequence);
        const std::size_t adds = hex ? 4 * sequence.size() : 1;
        if (limit != std::string::npos && cut_at == std::string::npos && characters + adds > limit - 1)
            cut_at = out.size();
        characters += adds;
        if (limit != std::string::npos && characters > limit) {
            out.resize(cut_at);
            return out + "…";
        }
        if (hex)
            append_hex(out, sequence);
        else
            out += sequence;
        text.remove_prefix(sequence.size());
    }
    return out;
}

std::string quoted(std::string_view text, std::size_t limit)
{
    return "'" + escaped(text, limit) + "'";
}

} // namespace base
