#pragma once

// The element store: one array per element property, indexed by the atomic
// number Z from 1, and the four layout constants that place the cells of the
// periodic table. It is filled once at start-up and only read afterwards.

#include "data/fixed_text.h"

#include <cstdint>
#include <memory>
#include <new>
#include <source_location>
#include <string>
#include <string_view>

namespace tabula_mod {

// Deuterium lives in the last slot of the arrays that have one; 104 to 200
// belong to no element.
inline constexpr int DEUTERIUM_SLOT = 201;

using Text16 = FixedText<16>;
using Text32 = FixedText<32>;

// Stops the program with a message that names where the failing statement
// stands (file and line) and what failed. Never returns.
[[noreturn]] void fatal_error(std::source_location where, std::string_view what);

// A one-dimensional array with bounds lo..hi. Every access checks its index;
// an index outside the bounds, or an access before allocation, is a fatal
// error that names the file and line of the access.
template <typename T, int Lo, int Hi>
class StoreArray {
public:
    static constexpr int lower = Lo;
    static constexpr int upper = Hi;

    explicit constexpr StoreArray(const char* name)
        : name_(name)
    {
    }
    StoreArray(const StoreArray&) = delete;
    StoreArray& operator=(const StoreArray&) = delete;

    T& operator()(int index, std::source_location where = std::source_location::current())
    {
        if (!data_)
            fail_unallocated(where);
        if (index < Lo || index > Hi)
            fail_bounds(index, where);
        return data_[static_cast<std::size_t>(index - Lo)];
    }

    bool allocated() const { return data_ != nullptr; }

    // Gives the array fresh storage. Entries start as zero (reals, integers) or
    // blanks (texts), so nothing ever shows uninitialised memory.
    void allocate(std::source_location where = std::source_location::current())
    {
        data_.reset(new (std::nothrow) T[static_cast<std::size_t>(Hi - Lo + 1)]());
        if (!data_)
            fatal_error(where, std::string("cannot allocate the array ") + name_);
    }

    void release() { data_.reset(); }

    const char* name() const { return name_; }

private:
    [[noreturn]] void fail_unallocated(std::source_location where) const
    {
        fatal_error(where, std::string("the array ") + name_ + " is accessed before it is allocated");
    }

    [[noreturn]] void fail_bounds(int index, std::source_location where) const
    {
        fatal_error(where,
            "index " + std::to_string(index) + " is outside the bounds " + std::to_string(Lo) + ".."
                + std::to_string(Hi) + " of the array " + name_);
    }

    const char* name_;
    std::unique_ptr<T[]> data_;
};

inline StoreArray<Text16, 1, 201> symbol {"symbol"};
inline StoreArray<Text16, 1, 201> name {"name"};
inline StoreArray<Text32, 1, 201> config {"config"};
inline StoreArray<float, 1, 201> density {"density"};
inline StoreArray<float, 1, 201> weight {"weight"};
inline StoreArray<float, 1, 201> b_coh {"b_coh"};
inline StoreArray<float, 1, 201> sigma_inc {"sigma_inc"};
inline StoreArray<float, 1, 201> sigma_abs {"sigma_abs"};
inline StoreArray<float, 1, 103> mu_cu {"mu_cu"};
inline StoreArray<float, 1, 103> mu_mo {"mu_mo"};
inline StoreArray<float, 1, 103> sigma_cu {"sigma_cu"};
inline StoreArray<float, 1, 103> sigma_mo {"sigma_mo"};
inline StoreArray<std::int32_t, 1, 103> grid_col {"grid_col"};
inline StoreArray<std::int32_t, 1, 103> grid_row {"grid_row"};

// Layout of the table cells, in portion units; assigned by set_layout.
inline float hit_half_height = 0;
inline float hit_half_width = 0;
inline float row_pitch = 0;
inline float col_pitch = 0;

// Releases every allocated array, then allocates all of them afresh.
void allocate_store();

// Assigns the four layout constants.
void set_layout();

} // namespace tabula_mod
