#pragma once

// Where an axis puts its ticks and what their labels say: round values only,
// so that a reader can interpolate between two labels in the head.

#include <string>
#include <vector>

namespace plot {

enum class Scale { linear, logarithmic };

// A tick mark on an axis; a labelled one is a major tick, one with an empty
// label a minor tick. Labels are UTF-8.
struct Tick {
    double value = 0;
    std::string label;
    bool operator==(const Tick&) const = default;
};

// The ticks of an axis from low to high, in increasing order, ends included
// where they fall on a tick. A linear axis has labelled ticks at the
// multiples of the finest step of 1, 2 or 5 × 10^k that gives at most
// max_labels of them, and no minor ticks. A logarithmic axis has labelled
// decades (every second or fifth one where there would be more than
// max_labels) and minor ticks at 2 to 9 times each decade; one that holds
// fewer than three decades labels 1, 2 and 5 times them instead where those
// fit in max_labels, and one too narrow even for two such labels gets the
// linear axis's ticks. Nothing for a range
// that is empty, reversed or not finite, or for a logarithmic range that
// reaches 0 or below.
std::vector<Tick> axis_ticks(Scale scale, double low, double high, int max_labels = 7);

// The range of an axis that shows [low, high] and ends on ticks: outward to
// the next multiple of the linear step, or to whole decades. A range of one
// value is widened around it first.
struct AxisRange {
    double low = 0;
    double high = 1;
};
AxisRange rounded_range(Scale scale, double low, double high, int max_labels = 7);

} // namespace plot
