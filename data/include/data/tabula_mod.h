#pragma once

// The element store: one array per element property, indexed by the atomic
// number Z from 1, and the four layout constants that place the cells of the
// periodic table. It is filled once at start-up and only read afterwards.

#include "base/fatal_error.h"
#include "base/fixed_text.h"

#include <cstdint>
#include <memory>
#include <new>
#include <source_location>
#include <string>

namespace tabula_mod {

// Deuterium lives in the last slot of the arrays that have one; 104 to 200
// belong to no element.
inline constexpr int DEUTERIUM_SLOT = 201;

using Text16 = FixedText<16>;
using Text32 = FixedText<32>;

// A one-dimensional array with bounds Lo..Hi. Every access checks its index;
// an index outside the bounds, or an access before allocation, is a fatal
// error that names the file and line of the access. Besides its value, each
// entry knows whether a fill unit has written it: an entry no table gives
// reads as zero or blanks, and given() tells that apart from a written zero.
template <typename T, int Lo, int Hi>
class StoreArray {
public:
    explicit constexpr StoreArray(const char* name)
        : name_(name)
    {
    }
    StoreArray(const StoreArray&) = delete;
    StoreArray& operator=(const StoreArray&) = delete;

    const T& operator()(int index, std::source_location where = std::source_location::current()) const
    {
        return data_[slot(index, where)];
    }

    // Writes the entry and marks it as given.
    void write(int index, const T& value, std::source_location where = std::source_location::current())
    {
        const std::size_t i = slot(index, where);
        data_[i] = value;
        given_[i] = true;
    }

    // Whether a fill unit has written the entry since the last allocation.
    bool given(int index, std::source_location where = std::source_location::current()) const
    {
        return given_[slot(index, where)];
    }

    // Gives the array fresh storage. Entries start as zero (reals, integers) or
    // blanks (texts) and not given, so nothing ever shows uninitialised memory.
    void allocate(std::source_location where = std::source_location::current())
    {
        constexpr auto size = static_cast<std::size_t>(Hi - Lo + 1);
        data_.reset(new (std::nothrow) T[size]());
        given_.reset(new (std::nothrow) bool[size]());
        if (!data_ || !given_)
            fatal_error(std::string("cannot allocate the array ") + name_, where);
    }

    void release()
    {
        data_.reset();
        given_.reset();
    }

private:
    std::size_t slot(int index, std::source_location where) const
    {
        if (!data_)
            fatal_error(std::string("the array ") + name_ + " is accessed before it is allocated", where);
        if (index < Lo || index > Hi)
            fatal_error("index " + std::to_string(index) + " is outside the bounds " + std::to_string(Lo) + ".."
                    + std::to_string(Hi) + " of the array " + name_,
                where);
        return static_cast<std::size_t>(index - Lo);
    }

    const char* name_;
    std::unique_ptr<T[]> data_;
    std::unique_ptr<bool[]> given_;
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
