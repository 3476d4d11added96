/*
 * Shows a form of irradiation settings and, under it, the activity table worked out from them and
 * a formula. Each edit, set_formula() and set_open() lead to recompute(), which reads all fields
 * again, puts messages under those that fail and fills result_, the table and the summary. result_
 * is set only when the formula, the fields and the calculation are all good and the panel is open,
 * and copy_csv() depends on it. The widgets are children of the panel, so Qt deletes them with it.
 */
#include "activation_panel.h"

#include "activation/report.h"
#include "message_line.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The fields' captions, in the options' order.
QString caption_of(activation::Setting s)
{
    switch (s) {
    case activation::Setting::mass:
        return QStringLiteral("&Mass:");
    case activation::Setting::flux:
        return QStringLiteral("Thermal &flux (n/cm²/s):");
    case activation::Setting::time:
        return QStringLiteral("&Time on beam:");
    case activation::Setting::rest:
        return QStringLiteral("&Rest times:");
    case activation::Setting::cd_ratio:
        return QStringLiteral("&Cadmium ratio:");
    case activation::Setting::fast_ratio:
        return QStringLiteral("Thermal/fas&t ratio:");
    case activation::Setting::limit:
        return QStringLiteral("&Limit:");
    }
    return {};
}

// A setting's message names its command-line flag first; under its field
// the field says what it is.
QString field_message(const std::string& message, std::string_view flag)
{
    // With the flag "--x", the message "--x is negative" shows as "is negative"; a message that
    // does not start with the flag is kept, apart from leading blanks.
    std::string_view text = message;
    if (text.starts_with(flag))
        text.remove_prefix(flag.size());
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Builds the form from SETTING_OPTIONS, so that a new option gets its field here but needs a
// caption in caption_of(). formula_error_ is made in both branches, as recompute() uses it without
// a test, while own_formula_ stays null in a panel that follows another's formula.
ActivationPanel::ActivationPanel(FormulaField formula, QWidget* parent)
    : QGroupBox(QStringLiteral("Neutron activation"), parent)
{
    setAccessibleName(QStringLiteral("Neutron activation"));
    auto* outer = new QVBoxLayout(this);
    auto* content = new QWidget(this);
    outer->addWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    if (formula == FormulaField::own) {
        own_formula_ = new QLineEdit(this);
        own_formula_->setAccessibleName(QStringLiteral("Formula"));
        formula_error_ = new MessageLine(this);
        auto* column = new QVBoxLayout;
        column->setSpacing(1);
        column->addWidget(own_formula_);
        column->addWidget(formula_error_);
        auto* caption = new QLabel(QStringLiteral("F&ormula:"), this);
        caption->setBuddy(own_formula_);
        form->addRow(caption, column);
        // The panel's own field writes formula_ directly; set_formula() does not touch the field's
        // text.
        connect(own_formula_, &QLineEdit::textChanged, this, [this](const QString& text) {
            formula_ = text;
            recompute();
        });
    } else {
        formula_error_ = new MessageLine(this);
        layout->insertWidget(0, formula_error_);
        // Under the calculator's sheet the part is opened by choice, from a
        // box of the calculator's own (set_open), so that the window's own
        // make-up stays as it was: closed, it is not there at all.
        open_ = false;
        hide();
    }
    for (const activation::SettingOption& option : activation::SETTING_OPTIONS) {
        Field f {option.setting};
        f.edit = new QLineEdit(QString::fromUtf8(option.default_text.data(), option.default_text.size()), this);
        const QString caption = caption_of(option.setting);
        // The caption's '&' marks the shortcut letter and is not for a screen reader: "&Rest
        // times:" is read as "Rest times".
        f.edit->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
        f.error = new MessageLine(this);
        auto* column = new QVBoxLayout;
        column->setSpacing(1);
        column->addWidget(f.edit);
        column->addWidget(f.error);
        auto* label = new QLabel(caption, this);
        label->setBuddy(f.edit);
        form->addRow(label, column);
        // Connected after the default text is in place, so filling the fields starts no
        // calculation.
        connect(f.edit, &QLineEdit::textChanged, this, [this] { recompute(); });
        fields_.push_back(f);
    }
    summary_ = new QLabel(this);
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    table_ = new QPlainTextEdit(this);
    table_->setReadOnly(true);
    // A fixed-width font and no wrapping keep the columns of the text table in line.
    table_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    table_->setLineWrapMode(QPlainTextEdit::NoWrap);
    table_->setAccessibleName(QStringLiteral("Activation table"));
    table_->setMinimumHeight(12 * table_->fontMetrics().lineSpacing());
    layout->addWidget(table_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* copy = new QPushButton(QStringLiteral("Copy as &CSV"), this);
    connect(copy, &QPushButton::clicked, this, [this] { copy_csv(); });
    buttons->addWidget(copy);
    layout->addLayout(buttons);
    // The first call to get past the guard in recompute(), now that the fields and the table
    // exist.
    recompute();
}

// A closed panel keeps the new formula too, so that set_open(true) works out the current one.
void ActivationPanel::set_formula(const QString& text)
{
    if (text == formula_)
        return;
    formula_ = text;
    recompute();
}

// Null if no field was made for the setting.
QLineEdit* ActivationPanel::field(activation::Setting s) const
{
    for (const Field& f : fields_)
        if (f.setting == s)
            return f.edit;
    return nullptr;
}

QString ActivationPanel::error_of(activation::Setting s) const
{
    for (const Field& f : fields_)
        if (f.setting == s)
            return f.error->text();
    return {};
}

// open_ has to be set before recompute(), which reads it: closing drops the result, opening works
// it out anew.
void ActivationPanel::set_open(bool open)
{
    open_ = open;
    setVisible(open);
    recompute();
}

QString ActivationPanel::formula_error() const
{
    return formula_error_->text();
}

QString ActivationPanel::table_text() const
{
    return table_->toPlainText();
}

// Without a result the clipboard is left as it was, so a greyed table that is still on view is not
// copied.
void ActivationPanel::copy_csv() const
{
    if (!result_)
        return;
    const std::string csv = activation::activation_csv(*result_);
    QGuiApplication::clipboard()->setText(QString::fromStdString(csv), QClipboard::Clipboard);
}

void ActivationPanel::recompute()
{
    if (fields_.size() != activation::SETTING_OPTIONS.size() || !table_)
        return; // still being made
    activation::Settings settings;
    bool good = true;
    // The loop goes on after a bad field, so that each one shows its own message and not just the
    // first.
    for (Field& f : fields_) {
        const std::string text = f.edit->text().toStdString();
        const auto read = activation::read_setting(f.setting, text, settings);
        f.error->set_message(read ? QString() : field_message(read.error(), activation::option_of(f.setting).flag));
        f.edit->setAccessibleDescription(f.error->text());
        good = good && read;
    }
    formula_error_->set_message({});
    // Dropped before the early returns below, so that none of them leaves a result that no longer
    // matches the fields.
    result_.reset();
    const bool open = open_;
    // An empty formula is no error: the table is emptied but not greyed.
    if (formula_.trimmed().isEmpty()) {
        table_->clear();
        summary_->clear();
        table_->setEnabled(true);
        return;
    }
    if (!good || !open) {
        // The last table stays, greyed, while a field holds an error.
        table_->setEnabled(false);
        return;
    }
    auto worked = activation::activate(formula_.toStdString(), settings);
    if (!worked) {
        formula_error_->set_message(QString::fromStdString(worked.error().text()));
        if (own_formula_)
            own_formula_->setAccessibleDescription(formula_error_->text());
        table_->setEnabled(false);
        return;
    }
    if (own_formula_)
        own_formula_->setAccessibleDescription(QString());
    result_ = std::move(worked.value());
    table_->setEnabled(true);
    // The table and the CSV come from the same stored result, so they cannot disagree.
    table_->setPlainText(QString::fromStdString(activation::activation_sheet(*result_)));
    const std::string limit = activation::activity_text(result_->settings.limit_bq);
    // A time of zero means that the activity is below the limit as soon as the irradiation ends,
    // so no duration is given.
    summary_->setText(
        QString::fromStdString(result_->time_to_limit_s > 0 ? "Below " + limit + " "
                    + activation::duration_text(result_->time_to_limit_s) + " after the end of the irradiation"
                                                            : "Below " + limit + " from the end of the irradiation"));
}
