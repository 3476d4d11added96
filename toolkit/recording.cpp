// The parts of the toolkit that need no display: recording into a paint list,
// status field records, the status bar's clock texts and failure reporting.

#include "toolkit/toolkit.h"

#include "toolkit/ansi_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace toolkit {

namespace {

void default_failure_reporter(std::string_view message)
{
    std::fprintf(stderr, "tabula: toolkit error: %.*s\n", static_cast<int>(message.size()), message.data());
}

FailureReporter failure_reporter = default_failure_reporter;

Clock clock_source;

bool check_recording(const DrawingContext& context, const char* operation)
{
    if (context.recording)
        return true;
    report_failure(std::string(operation) + ": the drawing context is not recording (START_AUTOPAINT first)");
    return false;
}

} // namespace

int portion_to_pixel(int extent, float p)
{
    // In single precision, like every coordinate of the program: 480 × 0.45
    // gives 216, where the exact product of the stored 0.45 would truncate to 215.
    float product = static_cast<float>(extent) * p;
    double pixel = static_cast<double>(product);
    if (!(pixel > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (!(pixel < std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(pixel);
}

float pixel_to_portion(int extent, int pixel)
{
    if (extent <= 0)
        return 0;
    return static_cast<float>(static_cast<double>(pixel) / static_cast<double>(extent));
}

PixelRect place_on_screen(PixelRect screen, PixelRect usable, float x, float y, float width, float height)
{
    PixelRect r {screen.x + portion_to_pixel(screen.width, x), screen.y + portion_to_pixel(screen.height, y),
        portion_to_pixel(screen.width, width), portion_to_pixel(screen.height, height)};
    r.width = std::clamp(r.width, 1, std::max(1, usable.width));
    r.height = std::clamp(r.height, 1, std::max(1, usable.height));
    r.x = std::clamp(r.x, usable.x, usable.x + usable.width - r.width);
    r.y = std::clamp(r.y, usable.y, usable.y + usable.height - r.height);
    return r;
}

void SET_STATUS_FIELD(StatusField& field, const StatusFieldParts& parts)
{
    if (parts.kind)
        field.kind = *parts.kind;
    if (parts.width)
        field.width = *parts.width;
    if (parts.text)
        field.text.assign(parts.text->substr(0, STATUS_TEXT_LENGTH));
}

void NEW_FONT(DrawingContext& context, std::string_view face, int points, bool bold)
{
    if (check_recording(context, "NEW_FONT"))
        context.list.push_back(SelectFont {std::string(face), points, bold ? 700 : 400});
}

void WRITE_TEXT(DrawingContext& context, std::string_view text, TextPoint at)
{
    if (check_recording(context, "WRITE_TEXT"))
        context.list.push_back(TextAt {at.x, at.y, std::string(text)});
}

void WRITE_TEXT(DrawingContext& context, std::string_view text)
{
    if (check_recording(context, "WRITE_TEXT"))
        context.list.push_back(TextFlow {std::string(text)});
}

void WRITE_TEXT(DrawingContext& context, std::string_view text, int colour)
{
    if (!check_recording(context, "WRITE_TEXT"))
        return;
    context.list.emplace_back(std::in_place_type<TextColour>, colour);
    context.list.push_back(TextFlow {std::string(text)});
}

void DRAW_LINE(DrawingContext& context, const LineSpec& line)
{
    if (!check_recording(context, "DRAW_LINE"))
        return;
    float end_x = line.end_x.value_or(line.start_x);
    float end_y = line.end_y.value_or(line.start_y);
    context.list.emplace_back(std::in_place_type<Line>, line.start_x, line.start_y, end_x, end_y);
}

void NEW_PEN(DrawingContext& context, int colour)
{
    if (check_recording(context, "NEW_PEN"))
        context.list.emplace_back(std::in_place_type<PenColour>, colour);
}

std::string text_of(const PaintList& list)
{
    std::string text;
    for (const PaintCommand& command : list) {
        if (const auto* flow = std::get_if<TextFlow>(&command)) {
            std::string_view line = flow->text;
            while (!line.empty() && line.back() == ' ')
                line.remove_suffix(1);
            text += ansi_to_utf8(line);
            text += '\n';
        }
    }
    return text;
}

void report_failure(std::string_view what)
{
    failure_reporter(what);
}

void set_failure_reporter(FailureReporter reporter)
{
    failure_reporter = reporter ? reporter : default_failure_reporter;
}

std::string format_status_date(const std::tm& local)
{
    char text[32];
    std::snprintf(text, sizeof text, "%2.2d-%2.2d-%4d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
    return text;
}

std::string format_status_time(const std::tm& local)
{
    char text[32];
    std::snprintf(text, sizeof text, "%2d:%2.2d", local.tm_hour, local.tm_min);
    return text;
}

void set_clock(Clock clock)
{
    clock_source = std::move(clock);
}

std::tm local_now()
{
    if (clock_source)
        return clock_source();
    std::time_t now = std::time(nullptr);
    std::tm local {};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

} // namespace toolkit
