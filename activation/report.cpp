/*
 * Writes a finished Activation as a sheet for reading, as JSON or as CSV, without working out any
 * activity anew. The three writers share the wording of reactions and durations, but the sheet
 * rounds its numbers for the eye while JSON and CSV write activities in their shortest form. All
 * of them rely on each product, and the total, having one activity per rest time of the settings.
 * The sheet gathers its cells before writing any, because column widths depend on every row.
 */
#include "activation/report.h"

#include "base/csv.h"
#include "base/escape.h"
#include "input/numbers.h"
#include "input/quantity_text.h"
#include "reports/report.h"

#include <algorithm>
#include <cmath>

namespace activation {

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. "µCi" is
// four bytes but counts 3; by its byte length, columns with µ or γ would come out crooked.
std::size_t characters(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Fills up to the width in characters, before the text if right is set and after it otherwise.
// Text wider than the column is written whole, never cut.
void pad(std::string& out, std::string_view text, std::size_t width, bool right)
{
    const std::size_t n = characters(text);
    // The sizes are unsigned, so the comparison is needed: a plain width - n would wrap to a huge
    // fill when the text is too wide.
    const std::size_t fill = n < width ? width - n : 0;
    if (right)
        out.append(fill, ' ');
    out += text;
    if (!right)
        out.append(fill, ' ');
}

// JSON has no way to write infinity or NaN, so such a value becomes null and the output still
// parses.
void json_number(std::string& out, double v)
{
    if (std::isfinite(v))
        material::append_shortest(out, v);
    else
        out += "null";
}

// The comma is written before a key and not after a value, so the values need not know whether
// another key follows. Only the object's first key passes first as true.
void json_key(std::string& out, std::string_view key, bool first = false)
{
    if (!first)
        out += ",\n";
    out += "  ";
    material::append_json_text(out, key);
    out += ": ";
}

void json_list(std::string& out, const std::vector<double>& values)
{
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            out += ", ";
        json_number(out, values[i]);
    }
    out += ']';
}

// A template because it is given both vectors of strings and the span of string views from
// model_limits.
template <typename Range>
void json_strings(std::string& out, const Range& lines)
{
    out += '[';
    bool first = true;
    for (const auto& line : lines) {
        if (!first)
            out += ", ";
        first = false;
        material::append_json_text(out, line);
    }
    out += ']';
}

// The name with the table's flags straight after it, for the sheet and the CSV; the JSON keeps the
// two under separate keys.
std::string product_name(const Reaction& r)
{
    return std::string(r.product) + std::string(r.flags);
}

// A ratio of 0 means that the part is switched off, so words replace the number.
std::string ratio_text(double ratio, std::string_view none)
{
    return ratio > 0 ? material::readable(ratio) : std::string(none);
}

} // namespace

// The kinds with a case here get a wording of their own and the others appear as the table spells
// them. The fast mark is added last, whatever the kind.
std::string reaction_text(const Reaction& r)
{
    std::string text;
    if (r.kind == "act")
        text = "n,γ";
    else if (r.kind == "n,a")
        text = "n,α";
    else if (r.kind == "2n")
        text = "n,γ on " + std::string(r.parent);
    else if (r.kind == "b")
        text = "decay of " + std::string(r.parent);
    else
        text = std::string(r.kind);
    if (r.fast)
        text += " fast";
    return text;
}

std::string duration_text(double s)
{
    struct Step {
        double seconds;
        std::string_view unit;
    };
    // Tried from the longest unit down, and the first one that fits at least once is taken: 5400 s
    // is below a day but not below an hour, so it reads 1.5 h. The year is 365.25 days.
    constexpr Step steps[] = {{31557600, "y"}, {86400, "d"}, {3600, "h"}, {60, "min"}};
    for (const Step& step : steps)
        if (s >= step.seconds)
            return material::readable(s / step.seconds) + " " + std::string(step.unit);
    return material::readable(s) + " s";
}

// Both figures come from the same value, the second by dividing by 3.7e4: 37 Bq is 0.001 µCi.
std::string activity_text(double bq)
{
    return material::readable(bq) + " Bq (" + material::readable(bq / BQ_PER_MICROCURIE) + " µCi)";
}

std::string activation_sheet(const Activation& a)
{
    const Settings& s = a.settings;
    // The formula as typed, on one line and safe for a terminal.
    std::string out = "Neutron activation of " + base::escaped(a.formula, std::string::npos) + "\n";
    out += "  mass " + material::readable(s.mass_g) + " g, " + duration_text(s.time_s) + " in a thermal flux of "
        + material::readable(s.beam.flux) + " n/cm²/s\n";
    out += "  cadmium ratio " + ratio_text(s.beam.cd_ratio, "none (no epithermal part)") + ", thermal/fast ratio "
        + ratio_text(s.beam.fast_ratio, "none (no fast reactions)") + "\n";
    for (const material::Diagnostic& w : a.warnings)
        out += "  read as: " + w.text() + "\n";
    out += "\n";

    // The table: four columns of text, then Bq and µCi at each rest time.
    std::vector<std::vector<std::string>> rows;
    // The header is row 0 and sets the number of columns, two more for each rest time. Every later
    // row must have as many cells, as they are read by index up to that number.
    rows.push_back({"target", "product", "reaction", "half-life"});
    for (std::size_t i = 0; i < s.rest_s.size(); ++i) {
        rows[0].push_back("Bq");
        rows[0].push_back("µCi");
    }
    for (const Product& p : a.products) {
        std::vector<std::string> row {
            p.target, product_name(*p.reaction), reaction_text(*p.reaction), std::string(p.reaction->half_life_text)};
        for (double bq : p.bq) {
            row.push_back(material::readable(bq));
            row.push_back(material::readable(bq / BQ_PER_MICROCURIE));
        }
        rows.push_back(std::move(row));
    }
    // Kept apart from rows so that the line on missing products can stand between the table and
    // the total. Its cells still count towards the widths below.
    std::vector<std::string> total {"total", "", "", ""};
    for (double bq : a.total_bq) {
        total.push_back(material::readable(bq));
        total.push_back(material::readable(bq / BQ_PER_MICROCURIE));
    }
    const std::size_t columns = rows[0].size();
    std::vector<std::size_t> width(columns, 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < columns; ++c)
            width[c] = std::max(width[c], characters(row[c]));
    for (std::size_t c = 0; c < columns; ++c)
        width[c] = std::max(width[c], characters(total[c]));
    // Each rest time heads its pair of columns.
    std::string head;
    // The width of the four text columns with the two-space gap after each, so that the first
    // heading starts right above the first Bq column.
    std::size_t lead = 0;
    for (std::size_t c = 0; c < 4; ++c)
        lead += width[c] + 2;
    head.append(lead, ' ');
    for (std::size_t i = 0; i < s.rest_s.size(); ++i) {
        const std::string title = "after " + duration_text(s.rest_s[i]);
        // The pair's two columns and the gap of 2 between them: widths 8 and 6 give 16. The pair
        // for rest time i starts at column 4 + 2i.
        const std::size_t span = width[4 + 2 * i] + width[5 + 2 * i] + 2;
        pad(head, title, span, false);
        head += "  ";
    }
    while (!head.empty() && head.back() == ' ')
        head.pop_back();
    out += head + "\n";
    // Text columns are aligned left and the numbers, from column 4 on, right. Blanks at the end,
    // such as those after an empty cell, are dropped.
    const auto write_row = [&](const std::vector<std::string>& row) {
        std::string line;
        for (std::size_t c = 0; c < columns; ++c) {
            pad(line, row[c], width[c], c >= 4);
            if (c + 1 < columns)
                line += "  ";
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line + "\n";
    };
    for (const auto& row : rows)
        write_row(row);
    if (a.products.empty())
        out += "no radioactive product\n";
    write_row(total);
    out += "\n";
    // A time of 0 means that the total is at or below the limit from the start, so no duration is
    // given.
    out += "Falls below " + activity_text(s.limit_bq) + " "
        + (a.time_to_limit_s > 0 ? duration_text(a.time_to_limit_s) + " after the end of the irradiation"
                                 : std::string("from the end of the irradiation"))
        + "\n";
    if (!a.notes.empty()) {
        out += "\nNotes:\n";
        for (const std::string& note : a.notes)
            out += "  " + note + "\n";
    }
    out += "\nThe model:\n";
    for (std::string_view limit : model_limits())
        out += "  " + std::string(limit) + "\n";
    out += "  flags after a product: + its daughter's share is counted in the daughter's row, * a daughter "
           "not worked out, s a daughter in secular and t in transient equilibrium\n";
    return out;
}

// The object is put together by hand, so each json_key must be followed by exactly one value.
// Numbers stay in the units their keys name, and texts go through append_json_text to be quoted.
std::string activation_json(const Activation& a)
{
    const Settings& s = a.settings;
    std::string out = "{\n";
    json_key(out, "formula", true);
    material::append_json_text(out, a.formula);
    json_key(out, "mass_g");
    json_number(out, s.mass_g);
    json_key(out, "flux_n_per_cm2_s");
    json_number(out, s.beam.flux);
    json_key(out, "cd_ratio");
    json_number(out, s.beam.cd_ratio);
    json_key(out, "fast_ratio");
    json_number(out, s.beam.fast_ratio);
    json_key(out, "time_s");
    json_number(out, s.time_s);
    json_key(out, "rest_s");
    json_list(out, s.rest_s);
    json_key(out, "limit_bq");
    json_number(out, s.limit_bq);
    json_key(out, "products");
    out += '[';
    for (std::size_t i = 0; i < a.products.size(); ++i) {
        const Product& p = a.products[i];
        const Reaction& r = *p.reaction;
        // The comma belongs to the entry that follows it, so the last product leaves none behind,
        // which JSON would reject.
        out += i ? ",\n    {" : "\n    {";
        out += "\"target\": ";
        material::append_json_text(out, p.target);
        out += ", \"product\": ";
        material::append_json_text(out, r.product);
        out += ", \"flags\": ";
        material::append_json_text(out, r.flags);
        out += ", \"reaction\": ";
        material::append_json_text(out, r.kind);
        out += ", \"reaction_text\": ";
        material::append_json_text(out, reaction_text(r));
        out += ", \"fast\": ";
        out += r.fast ? "true" : "false";
        out += ", \"parent\": ";
        // The table leaves the parent empty where a reaction has none; null keeps that apart from
        // a name.
        if (r.parent.empty())
            out += "null";
        else
            material::append_json_text(out, r.parent);
        out += ", \"half_life_h\": ";
        json_number(out, r.half_life_h);
        out += ", \"half_life\": ";
        material::append_json_text(out, r.half_life_text);
        out += ", \"target_atoms\": ";
        json_number(out, p.target_atoms);
        out += ", \"activity_bq\": ";
        json_list(out, p.bq);
        out += '}';
    }
    // An empty list closes on the same line as [], a filled one on a line of its own.
    out += a.products.empty() ? "]" : "\n  ]";
    json_key(out, "total_bq");
    json_list(out, a.total_bq);
    json_key(out, "time_to_limit_s");
    json_number(out, a.time_to_limit_s);
    json_key(out, "notes");
    json_strings(out, a.notes);
    std::vector<std::string> warnings;
    for (const material::Diagnostic& w : a.warnings)
        warnings.push_back(w.text());
    json_key(out, "warnings");
    json_strings(out, warnings);
    json_key(out, "limits");
    json_strings(out, model_limits());
    out += "\n}\n";
    return out;
}

// Each row has four leading fields and then one activity per rest time, in the order of the
// header. Texts go through csv_field because a reaction such as "n,γ" holds a comma itself.
std::string activation_csv(const Activation& a)
{
    std::string out = "target,product,reaction,half_life_h";
    for (double t : a.settings.rest_s)
        out += "," + csv_field("Bq after " + duration_text(t));
    out += "\n";
    for (const Product& p : a.products) {
        out += csv_field(p.target) + "," + csv_field(product_name(*p.reaction)) + ","
            + csv_field(reaction_text(*p.reaction)) + ",";
        material::append_shortest(out, p.reaction->half_life_h);
        for (double bq : p.bq) {
            out += ",";
            material::append_shortest(out, bq);
        }
        out += "\n";
    }
    // The name and three commas leave product, reaction and half-life empty. The loop writes a
    // comma before each number, so the first total lands in the fifth field, under the first rest
    // time.
    out += "total,,,";
    for (double bq : a.total_bq) {
        out += ",";
        material::append_shortest(out, bq);
    }
    out += "\n";
    return out;
}

} // namespace activation
