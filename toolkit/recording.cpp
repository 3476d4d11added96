/*
 * Turns drawing calls into commands appended to the context's paint list, without painting
 * anything. Each call first passes through check_recording, and a context that is not recording
 * keeps its list unchanged. Call order matters because the SVG writer replays the list front to
 * back, with font, text colour and pen colour staying in force until replaced.
 */
#include "toolkit/recording.h"

#include "base/ansi_text.h"
#include "toolkit/failure.h"

namespace toolkit {

namespace {

// Since report_failure can return, callers must append nothing when this yields false.
bool check_recording(const DrawingContext& context, const char* operation)
{
    if (context.recording)
        return true;
    report_failure(std::string(operation) + ": the drawing context is not recording (START_AUTOPAINT first)");
    return false;
}

} // namespace

void NEW_FONT(DrawingContext& context, AnsiView face, int points, bool bold)
{
    // The point size is stored as given; the SVG writer replaces zero or less with 10 and treats
    // weights from 700 up as bold.
    if (check_recording(context, "NEW_FONT"))
        context.list.push_back(SelectFont {AnsiText(face), points, bold ? 700 : 400});
}

void WRITE_TEXT(DrawingContext& context, AnsiView text, TextPoint at)
{
    if (check_recording(context, "WRITE_TEXT"))
        context.list.push_back(TextAt {at.x, at.y, AnsiText(text)});
}

void WRITE_TEXT(DrawingContext& context, AnsiView text)
{
    if (check_recording(context, "WRITE_TEXT"))
        context.list.push_back(TextFlow {AnsiText(text)});
}

void WRITE_TEXT(DrawingContext& context, AnsiView text, int colour)
{
    if (!check_recording(context, "WRITE_TEXT"))
        return;
    // The colour must precede the text it applies to. It is not restored afterwards, so later text
    // written without a colour keeps it.
    context.list.emplace_back(std::in_place_type<TextColour>, colour);
    context.list.push_back(TextFlow {AnsiText(text)});
}

void WRITE_TEXT(DrawingContext& context, AnsiView text, TextPoint at, int colour)
{
    if (!check_recording(context, "WRITE_TEXT"))
        return;
    context.list.emplace_back(std::in_place_type<TextColour>, colour);
    context.list.push_back(TextAt {at.x, at.y, AnsiText(text)});
}

void DRAW_LINE(DrawingContext& context, const LineSpec& line)
{
    if (!check_recording(context, "DRAW_LINE"))
        return;
    // A start of (0.2, 0.5) with only end_x = 0.8 ends at (0.8, 0.5), a horizontal line.
    float end_x = line.end_x.value_or(line.start_x);
    float end_y = line.end_y.value_or(line.start_y);
    context.list.emplace_back(std::in_place_type<Line>, line.start_x, line.start_y, end_x, end_y);
}

void NEW_PEN(DrawingContext& context, int colour)
{
    if (check_recording(context, "NEW_PEN"))
        context.list.emplace_back(std::in_place_type<PenColour>, colour);
}

void FILL_RECT(DrawingContext& context, const RectSpec& rect, int colour)
{
    if (check_recording(context, "FILL_RECT"))
        context.list.emplace_back(std::in_place_type<FillRect>, rect.x, rect.y, rect.width, rect.height, colour);
}

void HATCH_RECT(DrawingContext& context, const RectSpec& rect, int colour)
{
    if (check_recording(context, "HATCH_RECT"))
        context.list.emplace_back(std::in_place_type<HatchRect>, rect.x, rect.y, rect.width, rect.height, colour);
}

void FRAME_RECT(DrawingContext& context, const RectSpec& rect, int colour, int pixels)
{
    // A thickness of 0 or less is recorded as 1, so the frame keeps a visible edge.
    if (check_recording(context, "FRAME_RECT"))
        context.list.emplace_back(
            std::in_place_type<FrameRect>, rect.x, rect.y, rect.width, rect.height, colour, pixels < 1 ? 1 : pixels);
}

std::string text_of(const PaintList& list)
{
    std::string text;
    // Only TextFlow matches, so text placed at a point is left out.
    for (const PaintCommand& command : list)
        if (const auto* flow = std::get_if<TextFlow>(&command))
            append_utf8_line(text, flow->text);
    return text;
}

} // namespace toolkit
