// The activation of any formula under any settings: the input split at NUL
// bytes into a formula and the texts of the settings' fields, in the
// options' order, as the window and --activation read them. Each setting
// either refuses in one clean line or is read within its range; a formula
// either refuses in one clean line or gives finite, non-negative activities,
// a finite time to the limit that the total really falls below, and reports
// whose every number is finite.

#include "fuzz_checks.h"

#include "activation/activation.h"
#include "activation/report.h"
#include "data/fill_units.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what, std::string_view input)
{
    fuzz_checks::fail("activation_fuzzer", what, input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool filled = (fill_element_store(), true);
    (void)filled;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.size() > 2000)
        return 0;
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t nul = input.find('\0', start);
        parts.push_back(input.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
        if (nul == std::string_view::npos)
            break;
        start = nul + 1;
    }
    activation::Settings s;
    for (std::size_t i = 1; i < parts.size() && i <= activation::SETTING_OPTIONS.size(); ++i)
        if (const auto read = activation::read_setting(activation::SETTING_OPTIONS[i - 1].setting, parts[i], s); !read)
            if (read.error().empty() || !fuzz_checks::clean_text(read.error()) || read.error().size() > 2000)
                fail("the refusal is not one clean line: " + read.error(), input);
    if (!(s.mass_g > 0) || !(s.time_s > 0) || !(s.beam.flux >= 1 && s.beam.flux <= 1e16) || !(s.limit_bq > 0)
        || s.rest_s.empty())
        fail("a setting is read out of its range", input);
    for (std::size_t i = 1; i < s.rest_s.size(); ++i)
        if (!(s.rest_s[i] > s.rest_s[i - 1]))
            fail("the rest times are not ascending", input);
    const auto a = activation::activate(parts[0], s);
    if (!a) {
        if (!fuzz_checks::clean_text(a.error().text()))
            fail("the formula's refusal is not one clean line: " + a.error().text(), input);
        return 0;
    }
    std::vector<activation::Decay> decays;
    for (const activation::Product& p : a->products) {
        for (double bq : p.bq)
            if (!std::isfinite(bq) || bq < 0)
                fail(p.target + " to " + std::string(p.reaction->product) + ": " + std::to_string(bq) + " Bq", input);
        decays.push_back(p.decay);
    }
    const double t = a->time_to_limit_s;
    if (!std::isfinite(t) || t < 0)
        fail("the time to the limit is " + std::to_string(t), input);
    double at = 0;
    for (const activation::Decay& d : decays)
        at += d.at(t * (1 + 1e-9) + 1e-9);
    if (at > s.limit_bq * (1 + 1e-6))
        fail("the total is above the limit after the time to it: " + std::to_string(at), input);
    for (const std::string& text :
        {activation::activation_sheet(*a), activation::activation_json(*a), activation::activation_csv(*a)})
        if (const std::string word = fuzz_checks::non_finite_word(text, input); !word.empty())
            fail("a report holds " + word, input);
    return 0;
}
