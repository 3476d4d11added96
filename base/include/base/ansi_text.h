#pragma once

// The viewer's texts are Windows Latin-1 (code page 1252), one byte a
// character: the element store's names, symbols and configurations, the
// element sheet's fixed-width lines, and whatever the viewer's windows draw,
// put in their status bar or give a screen reader. Everything else in the
// program is UTF-8. The two types here carry code page 1252 so that the
// compiler tells the two apart; a text leaves as UTF-8 or UTF-16 only through
// the conversions below, and UTF-8 comes in through `to_ansi`.

#include "base/trim.h"

#include <cstddef>
#include <string>
#include <string_view>

// A code page 1252 text that lives elsewhere, as std::string_view does.
class AnsiView {
public:
    constexpr AnsiView() = default;

    // A literal in plain ASCII reads the same in both encodings, so it may
    // stand where code page 1252 is wanted. Any other byte in a literal fails
    // to compile: such a literal is either UTF-8 from the source file or an
    // escape such as "\xB0", and only `from_bytes` may say which it is.
    template <std::size_t N>
    consteval AnsiView(const char (&literal)[N])
        : bytes_(literal, N - 1)
    {
        for (char c : bytes_)
            if (static_cast<unsigned char>(c) >= 0x80)
                throw "a literal with a byte past ASCII must say its encoding: AnsiView::from_bytes";
    }

    // Bytes the caller knows to be code page 1252.
    static constexpr AnsiView from_bytes(std::string_view bytes) { return AnsiView(bytes, 0); }

    // A text the caller knows to be ASCII, such as a formatted number; a byte
    // past ASCII is a programming error (fatal_error).
    static AnsiView ascii(std::string_view text);

    constexpr std::string_view bytes() const { return bytes_; }
    constexpr std::size_t size() const { return bytes_.size(); }
    constexpr bool empty() const { return bytes_.empty(); }
    constexpr AnsiView substr(std::size_t at, std::size_t n = std::string_view::npos) const
    {
        return from_bytes(bytes_.substr(at, n));
    }
    // Without its trailing blanks, which in a fixed-width field carry no meaning.
    constexpr AnsiView trimmed() const { return from_bytes(trim_right(bytes_)); }

    friend constexpr bool operator==(AnsiView a, AnsiView b) { return a.bytes_ == b.bytes_; }

private:
    constexpr AnsiView(std::string_view bytes, int)
        : bytes_(bytes)
    {
    }
    std::string_view bytes_;
};

// A code page 1252 text of its own, as std::string is.
class AnsiText {
public:
    AnsiText() = default;
    AnsiText(AnsiView text)
        : bytes_(text.bytes())
    {
    }
    static AnsiText from_bytes(std::string bytes);

    operator AnsiView() const { return view(); }
    AnsiView view() const { return AnsiView::from_bytes(bytes_); }
    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }

    AnsiText& operator+=(AnsiView more)
    {
        bytes_ += more.bytes();
        return *this;
    }
    friend AnsiText operator+(AnsiText a, AnsiView b) { return a += b; }
    friend bool operator==(const AnsiText& a, const AnsiText& b) { return a.bytes_ == b.bytes_; }
    friend bool operator==(const AnsiText& a, AnsiView b) { return a.view() == b; }

private:
    std::string bytes_;
};

// The character one code page 1252 byte stands for; the five bytes the code
// page leaves undefined stand for the C1 control of the same value.
char16_t code_point(unsigned char byte);

std::u16string to_utf16(AnsiView text);
std::string to_utf8(AnsiView text);

// UTF-8 text into code page 1252: a character code page 1252 has no code for
// becomes '?', as does a malformed sequence (one '?' for each byte that
// starts none).
AnsiText to_ansi(std::string_view utf8);

// Appends one line of text as it leaves the program for a terminal, the
// clipboard or a screen reader: trailing blanks removed, UTF-8, ended by a
// newline.
void append_utf8_line(std::string& out, AnsiView line);
