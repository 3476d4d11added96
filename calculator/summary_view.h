#pragma once

// The answer at a glance, above the full sheet: for neutrons the SLD (real
// and imaginary), the transmission and 1/e length at the thickness and the
// D2O match; for X-rays μ/ρ, the transmission and the SLD at the first
// energy; for a molecule its molar mass, exchangeable H and match point.
// Selectable text that a screen reader reads as the "Summary".

#include "material/material.h"

#include <QLabel>

#include <optional>

class SummaryView : public QLabel {
public:
    explicit SummaryView(QWidget* parent = nullptr);

    // The summary of this result at the energy (keV) asked first, or of
    // the standing first line when none was; empty for no result. Stale, it
    // shows greyed as the sheet does.
    void show_material(const material::Material* m, std::optional<double> first_keV);
    void set_stale(bool stale);

    // The summary's lines as they stand, for a result.
    static QString text_of(const material::Material& m, std::optional<double> first_keV);
};
