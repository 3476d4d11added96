#pragma once

// The records of a status bar's fields and the clock its date and time
// fields show. The bar itself is a window's (toolkit/windows.h).

#include "base/ansi_text.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// Status field kinds.
inline constexpr int STATUS_TIME = 4;
inline constexpr int STATUS_DATE = 7;
inline constexpr int STATUS_TEXT = 12;
inline constexpr int MAX_STATUS_FIELDS = 10;
inline constexpr std::size_t STATUS_TEXT_LENGTH = 128;

// One field of a window's status bar. The date and time fields show the local
// clock; a text field shows its text trimmed of trailing blanks.
struct StatusField {
    int kind = STATUS_TEXT;
    float width = 0; // fraction of the bar's width
    AnsiText text; // at most STATUS_TEXT_LENGTH characters
};

struct StatusFieldParts {
    std::optional<int> kind {};
    std::optional<float> width {};
    std::optional<AnsiView> text {};
};

// Sets the parts given of one status field; the text is cut at 128 characters.
void SET_STATUS_FIELD(StatusField& field, const StatusFieldParts& parts);

// The status bar's date "MM-DD-YYYY" and time "H:MM" (hour right-aligned in two places).
std::string format_status_date(const std::tm& local);
std::string format_status_time(const std::tm& local);

// The local clock that the status bar reads; tests put their own in, and
// nullptr brings back the system's.
using Clock = std::function<std::tm()>;
void set_clock(Clock clock);
std::tm local_now();

} // namespace toolkit
