#pragma once

// The activation part of the calculator: a sample's mass, the beam's flux,
// the time on beam, rest times, the cadmium and fast ratios and a limit,
// over the table of each product's activity, the total and the time until
// the total stays below the limit, recomputed as any of them or the formula
// changes; Copy as CSV. Under the calculator's sheet it follows the
// calculator's formula and opens on request; in a window of its own (the
// viewer's "Activation of this element") it has a formula field of its own.

#include "activation/activation.h"

#include <QGroupBox>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class ActivationPanel : public QGroupBox {
public:
    enum class FormulaField { follows, own };
    explicit ActivationPanel(FormulaField formula, QWidget* parent = nullptr);

    // The formula to work out, for a panel that follows the calculator's.
    void set_formula(const QString& text);
    // Opens or closes a panel that follows the calculator's formula: closed,
    // it is hidden and works nothing out.
    void set_open(bool open);
    // The formula field of a panel with its own.
    QLineEdit* formula_field() const { return own_formula_; }
    QLineEdit* field(activation::Setting s) const;
    // The message under a field, empty while it reads.
    QString error_of(activation::Setting s) const;
    QString formula_error() const;

    // The activation worked out from the fields, or nothing while they hold
    // an error, no formula, or the part is closed.
    const std::optional<activation::Activation>& result() const { return result_; }
    QString table_text() const;
    // Puts the table on the clipboard as CSV.
    void copy_csv() const;

private:
    struct Field {
        activation::Setting setting;
        QLineEdit* edit = nullptr;
        class MessageLine* error = nullptr;
    };
    void recompute();

    QString formula_;
    QLineEdit* own_formula_ = nullptr;
    class MessageLine* formula_error_ = nullptr;
    bool open_ = true;
    std::vector<Field> fields_;
    QLabel* summary_ = nullptr; // the time to the limit
    QPlainTextEdit* table_ = nullptr;
    std::optional<activation::Activation> result_;
};
