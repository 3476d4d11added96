/*
 * Updates status fields, formats the date and time, and supplies the local time from either a
 * replaceable clock or the system.
 */
#include "toolkit/status.h"

#include <cstdio>

namespace toolkit {

namespace {

Clock clock_source;

} // namespace

void SET_STATUS_FIELD(StatusField& field, const StatusFieldParts& parts)
{
    if (parts.kind)
        field.kind = *parts.kind;
    if (parts.width)
        field.width = *parts.width;
    if (parts.text)
        field.text = parts.text->substr(0, STATUS_TEXT_LENGTH);
}

std::string format_status_date(const std::tm& local)
{
    char text[32];
    // tm_mon counts from 0 and tm_year from 1900, so 0, 5 and 124 give "01-05-2024".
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
    // An empty function tests false, so set_clock with an empty Clock brings back the system time.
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
