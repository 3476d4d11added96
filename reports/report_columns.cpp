#include "reports/report.h"

#include "json_members.h"
#include "report_format.h"

#include "base/escape.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

// --- the batch's columns ---------------------------------------------------------

namespace material {
namespace {

// Notes the path of every value a walk writes, "neutron.d2o_match.matchable",
// an array's elements by their index from 0: the paths a column may name.
class PathRecorder {
public:
    explicit PathRecorder(std::vector<std::string>& paths)
        : paths_(paths)
    {
    }

    void open(char bracket, std::string_view key = {})
    {
        const std::size_t mark = enter(key);
        // The root object adds nothing to its members' paths.
        if (!frames_.empty())
            path_ += '.';
        frames_.push_back({mark, bracket == '[', 0});
    }

    void close(char)
    {
        path_.resize(frames_.back().mark);
        frames_.pop_back();
    }

    void number(std::string_view key, const std::optional<double>&) { leaf(key); }
    void boolean(std::string_view key, const std::optional<bool>&) { leaf(key); }
    void string(std::string_view key, std::string_view) { leaf(key); }

private:
    // Appends the member's part of the path, its key or its index, and
    // returns where the path stood before.
    std::size_t enter(std::string_view key)
    {
        const std::size_t mark = path_.size();
        if (key.empty() && !frames_.empty() && frames_.back().array)
            path_ += std::to_string(frames_.back().next++);
        else
            path_ += key;
        return mark;
    }

    void leaf(std::string_view key)
    {
        const std::size_t mark = enter(key);
        paths_.push_back(path_);
        path_.resize(mark);
    }

    struct Frame {
        std::size_t mark;
        bool array;
        std::size_t next;
    };
    std::vector<std::string>& paths_;
    std::string path_;
    std::vector<Frame> frames_;
};

// Keeps the values at the columns' paths, as the batch table writes them:
// numbers with six digits, true or false, text with its tabs and line
// breaks as blanks. Each open member keeps the columns that lie inside it,
// so a member is matched against those alone, and one that holds no column
// is passed over whole: a row costs little more than the values it shows.
class ColumnPicker {
public:
    ColumnPicker(std::span<const std::string> paths, std::vector<std::string>& cells)
        : paths_(paths)
        , cells_(cells)
    {
        cells_.resize(paths.size());
        for (std::string& cell : cells_)
            cell.clear();
        frames_.clear();
        inside_.clear();
    }

    void open(char bracket, std::string_view key = {})
    {
        if (skipped_ > 0) {
            ++skipped_;
            return;
        }
        if (frames_.empty()) {
            for (std::size_t i = 0; i < paths_.size(); ++i)
                inside_.push_back(i);
            frames_.push_back({0, 0, inside_.size(), bracket == '[', 0});
            return;
        }
        char digits[24];
        const std::string_view part = segment(key, digits);
        const Frame parent = frames_.back();
        const std::size_t begin = inside_.size();
        for (std::size_t k = parent.begin; k < parent.end; ++k) {
            const std::string& path = paths_[inside_[k]];
            const std::size_t end = parent.offset + part.size();
            if (path.size() > end && path[end] == '.' && path.compare(parent.offset, part.size(), part) == 0)
                inside_.push_back(inside_[k]);
        }
        if (inside_.size() == begin) {
            skipped_ = 1;
            return;
        }
        frames_.push_back({parent.offset + part.size() + 1, begin, inside_.size(), bracket == '[', 0});
    }

    void close(char)
    {
        if (skipped_ > 0) {
            --skipped_;
            return;
        }
        inside_.resize(frames_.back().begin);
        frames_.pop_back();
    }

    void number(std::string_view key, const std::optional<double>& v)
    {
        for_each_cell(key, [&](std::string& cell) {
            if (v)
                append_six_digits(cell, *v);
        });
    }

    void boolean(std::string_view key, const std::optional<bool>& v)
    {
        for_each_cell(key, [&](std::string& cell) {
            if (v)
                cell = *v ? "true" : "false";
        });
    }

    void string(std::string_view key, std::string_view v)
    {
        for_each_cell(key, [&](std::string& cell) {
            for (char c : v)
                cell += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
        });
    }

    struct Frame {
        std::size_t offset; // where the members' part starts in the paths inside
        std::size_t begin, end; // of the columns inside, in inside_
        bool array;
        std::size_t next; // the next element's index, in an array
    };

private:
    // The member's part of a path: its key, or inside an array its index.
    std::string_view segment(std::string_view key, char (&digits)[24])
    {
        Frame& frame = frames_.back();
        if (!key.empty() || !frame.array)
            return key;
        const auto end = std::to_chars(digits, digits + sizeof digits, frame.next++).ptr;
        return {digits, static_cast<std::size_t>(end - digits)};
    }

    // Gives each column the member's path names (one, or the same path asked twice) to `write`.
    template <class Write>
    void for_each_cell(std::string_view key, Write write)
    {
        if (skipped_ > 0)
            return;
        char digits[24];
        const std::string_view part = segment(key, digits);
        const Frame& frame = frames_.back();
        for (std::size_t k = frame.begin; k < frame.end; ++k) {
            const std::string& path = paths_[inside_[k]];
            if (path.size() == frame.offset + part.size() && path.compare(frame.offset, part.size(), part) == 0)
                write(cells_[inside_[k]]);
        }
    }

    std::span<const std::string> paths_;
    std::vector<std::string>& cells_;
    // Scratch kept from row to row.
    static thread_local std::vector<Frame> frames_;
    static thread_local std::vector<std::size_t> inside_;
    int skipped_ = 0;
};

thread_local std::vector<ColumnPicker::Frame> ColumnPicker::frames_;
thread_local std::vector<std::size_t> ColumnPicker::inside_;

// A result with every member the JSON can have, an element in each array,
// whose paths are the ones a column may name.
Material every_member()
{
    Material m;
    m.composition.push_back({{1, 0}, 1, 1});
    m.molecule_kind = "protein";
    m.d2o_match.match_sld = MatchedSld {};
    m.contrast.points.emplace_back();
    m.layers.emplace_back();
    m.stack.emplace();
    m.stack->layers.emplace_back();
    Diagnostic neutron;
    neutron.probe = "neutron";
    m.unavailable.push_back(neutron);
    const XrayEdge edge {"K", 1, 1};
    for (const XrayEnergy& energy : STORE_XRAY_ENERGIES) {
        XrayResult x;
        x.energy = energy;
        x.edges.push_back(edge);
        m.xray.push_back(x);
        Diagnostic lacking;
        lacking.probe = std::string(energy.key);
        m.unavailable.push_back(lacking);
    }
    XrayResult asked;
    asked.energy = XrayEnergy(1, {}, {}, 1, "Ka1"); // an emission line, which has a "line"
    asked.edges.push_back(edge);
    m.xray.push_back(asked);
    m.warnings.emplace_back();
    m.neutron_model = NeutronModel::ncrystal;
    m.ncrystal_sample.emplace();
    m.ncrystal.emplace();
    return m;
}

// The members of a batch's JSON line beyond json_object's, and those of a
// bad line's object (batch_json_error).
constexpr std::array<std::string_view, 4> batch_line_paths {"line", "error.column", "error.message", "error.fix"};

// The path with each index as 0, as json_key_paths lists it.
std::string first_elements(std::string_view path)
{
    std::string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t dot = path.find('.', start);
        if (dot == std::string_view::npos)
            dot = path.size();
        const std::string_view part = path.substr(start, dot - start);
        if (!out.empty())
            out += '.';
        const bool index
            = !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
        out += index ? std::string_view("0") : part;
        start = dot + 1;
    }
    return out;
}

} // namespace

std::vector<std::string> json_key_paths()
{
    std::vector<std::string> paths(batch_line_paths.begin(), batch_line_paths.begin() + 1);
    PathRecorder recorder(paths);
    detail::json_members(recorder, every_member());
    paths.insert(paths.end(), batch_line_paths.begin() + 1, batch_line_paths.end());
    return paths;
}

Result<BatchColumns> read_batch_columns(std::string_view text)
{
    static const std::vector<std::string> known = json_key_paths();
    const std::string_view fix = "give the JSON's key paths separated by commas, such as "
                                 "formula,neutron.sld_1e-6_per_A2,xray.cu_ka.mu_per_cm (tabula-sheet --material "
                                 "H2O --json shows the keys)";
    BatchColumns columns;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        const std::string_view name = text.substr(start, comma - start);
        const std::size_t column = start + 1;
        auto is_known = [&](const std::string& path) {
            return std::find(known.begin(), known.end(), first_elements(path)) != known.end();
        };
        std::string path(name);
        if (!is_known(path) && is_known("input." + path))
            path = "input." + path;
        if (name.empty())
            return Error {column, "is empty", Field::formula, DiagnosticKind::error, std::string(fix)};
        if (!is_known(path)) {
            const std::string object = first_elements(path) + ".";
            const auto member
                = std::find_if(known.begin(), known.end(), [&](const std::string& p) { return p.starts_with(object); });
            if (member != known.end())
                return Error {column,
                    "names an object of the JSON, not a value",
                    Field::formula,
                    DiagnosticKind::error,
                    "give one of its keys, such as " + *member};
            return Error {
                column, "is not a key path of the JSON", Field::formula, DiagnosticKind::error, std::string(fix)};
        }
        columns.names.emplace_back(name);
        columns.paths.push_back(std::move(path));
        if (comma == text.size())
            break;
        start = comma + 1;
    }
    return columns;
}

bool columns_need(const BatchColumns& columns, std::string_view member)
{
    return std::any_of(columns.paths.begin(), columns.paths.end(), [&](const std::string& path) {
        return path.starts_with(member) && (path.size() == member.size() || path[member.size()] == '.');
    });
}

std::string batch_columns_header(const BatchColumns& columns)
{
    std::string header;
    for (const std::string& name : columns.names) {
        if (!header.empty())
            header += '\t';
        header += name;
    }
    return header + '\n';
}

namespace {

void append_cells(std::string& out, const std::vector<std::string>& cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += '\t';
        out += cells[i];
    }
    out += '\n';
}

} // namespace

void append_batch_columns_row(std::string& out, const Material& m, std::size_t line, const BatchColumns& columns)
{
    // Kept from row to row, so that a row allocates nothing of its own.
    thread_local std::vector<std::string> cells;
    ColumnPicker picker(columns.paths, cells);
    detail::json_members(picker, m);
    for (std::size_t i = 0; i < columns.paths.size(); ++i)
        if (columns.paths[i] == "line")
            cells[i] = std::to_string(line);
    append_cells(out, cells);
}

void append_batch_columns_error(
    std::string& out, std::size_t line, std::string_view formula, const Error& error, const BatchColumns& columns)
{
    std::vector<std::string> cells(columns.paths.size());
    auto text = [](std::string_view v) {
        std::string cell(v);
        std::replace_if(
            cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
        return cell;
    };
    for (std::size_t i = 0; i < columns.paths.size(); ++i) {
        const std::string& path = columns.paths[i];
        if (path == "line")
            cells[i] = std::to_string(line);
        else if (path == "input.formula")
            cells[i] = text(formula);
        else if (path == "error.column")
            cells[i] = std::to_string(error.column);
        else if (path == "error.message")
            cells[i] = text(error.message);
        else if (path == "error.fix")
            cells[i] = text(error.fix);
    }
    append_cells(out, cells);
}

} // namespace material
