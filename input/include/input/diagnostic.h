#pragma once

// What the calculator says besides its numbers, as data: an error that
// stops a result, a warning about one, or a value it cannot give (which
// elements lack which values, as `message`). Each
// carries the field or option it belongs to, so that a window marks the
// right field and a command line names the right option whatever the
// wording, where in that field it is, and what to write instead where
// there is something to write.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace material {

// The length of UTF-8 text in characters, which is what columns count.
inline std::size_t characters(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

enum class DiagnosticKind { error, warning, unavailable };

// The inputs a diagnostic can belong to: the formula and each option.
// `energy` is the X-ray energies asked for. `result` is for what belongs to
// no input, such as running out of memory or a value the store does not give.
enum class Field {
    formula,
    density,
    thickness,
    wavelength,
    match_sld,
    h2o_density,
    d2o_density,
    energy,
    exchange,
    deuteration,
    d2o_step,
    temperature,
    result
};

struct Diagnostic {
    Diagnostic() = default;
    // Most diagnostics are errors in the formula at a column.
    Diagnostic(std::size_t column_, std::string message_, Field field_ = Field::formula,
        DiagnosticKind kind_ = DiagnosticKind::error, std::string fix_ = {})
        : column(column_)
        , message(std::move(message_))
        , field(field_)
        , kind(kind_)
        , fix(std::move(fix_))
    {
    }

    // 1-based, in characters (not bytes) of the input that was read; 0 when
    // the fault belongs to no one place, such as a density that is missing.
    std::size_t column = 0;
    // One line, without a newline, naming what is wrong.
    std::string message;
    Field field = Field::formula;
    DiagnosticKind kind = DiagnosticKind::error;
    // What to write instead, where the calculator knows: "@G_CM3 after the
    // formula", "1e-09 to 10000 cm". Already said in the message; this is
    // for a window or a tool that offers it on its own.
    std::string fix;
    // For an unavailable value, the probe that lacks it: "neutron", or the
    // X-ray energy's key, "cu_ka"; the JSON object keys it so.
    std::string probe;

    // "column 4: unknown symbol 'Xx'", or the message alone for column 0.
    std::string text() const { return column == 0 ? message : "column " + std::to_string(column) + ": " + message; }
};

} // namespace material
