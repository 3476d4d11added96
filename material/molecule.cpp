/*
 * Turns a biomolecule, given as sequence text or as a composition, into the same Material that
 * calculate() makes for an ordinary formula. calculate_sequence reads the text, FASTA or bare, and
 * passes the chain to calculate_molecule. That builds a one-part formula through formula_of,
 * derives a density from the volume where none was given, runs calculate() and then labels the
 * result. Failures travel back as an Error in the Result.
 */
#include "material/molecule.h"

#include "biomolecules/fasta.h"
#include "biomolecules/sequence.h"
#include "input/element_values.h"

#include <new>
#include <variant>

namespace material {

Formula formula_of(const biomolecules::Composition& c)
{
    struct Count {
        Nuclide nuclide;
        double count;
    };
    const Count counts[] = {{{6, 0}, c.carbon},
        {{1, 0}, c.hydrogen},
        {EXCHANGEABLE_HYDROGEN, c.exchangeable_hydrogen},
        {{7, 0}, c.nitrogen},
        {{11, 0}, c.sodium},
        {{8, 0}, c.oxygen},
        {{15, 0}, c.phosphorus},
        {{16, 0}, c.sulfur}};
    Part part;
    // Absent elements are skipped, so the part lists no zero counts; an empty composition gives a
    // part without elements.
    for (const Count& k : counts)
        if (k.count > 0)
            part.elements.push_back({k.nuclide, k.count});
    Formula formula;
    formula.parts.push_back(std::move(part));
    return formula;
}

Result<Material> calculate_molecule(const biomolecules::Composition& composition, std::string kind_name,
    std::string name, long long residues, const Options& options, std::span<const std::string> notes)
{
    const Formula formula = formula_of(composition);
    const std::string text = biomolecules::formula_text(composition, biomolecules::HydrogenStyle::exchangeable_apart);
    Options o = options;
    // A density in the options wins over the volume; the options are copied above because only
    // this call may see the derived one.
    const bool from_volume = !o.density && composition.volume_A3 > 0;
    if (from_volume) {
        double mass = 0;
        for (const ElementCount& e : formula.parts[0].elements)
            mass += e.count * atomic_weight(e.nuclide);
        // Grams per mole over Avogadro's number is grams per molecule, and 1 Å³ is 1e-24 cm³. A
        // mass of 6022 in 10000 Å³ is 1e-20 g in 1e-20 cm³, so 1 g/cm³.
        o.density = mass / AVOGADRO / (composition.volume_A3 * 1e-24);
    }
    Result<Material> result = calculate(formula, text, o);
    if (result) {
        Material& m = result.value();
        // calculate() was handed the density as if the user had given it, so its source is set
        // afterwards.
        if (from_volume)
            m.density_source = DensitySource::volume;
        m.molecule_kind = std::move(kind_name);
        m.name = std::move(name);
        m.residues = residues;
        if (options.warnings)
            for (const std::string& note : notes)
                m.warnings.insert(m.warnings.begin(), Diagnostic(0, note, Field::formula, DiagnosticKind::warning, {}));
    }
    return result;
}

Result<Material> calculate_sequence(std::string_view text, biomolecules::SequenceKind kind, const Options& options)
{
    try {
        std::string name;
        biomolecules::ChainReading reading = biomolecules::Chain {};
        // Leading blanks are passed over only to look for '>'; both readers still get the whole
        // text. Text of blanks alone goes to read_sequence.
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        if (first != std::string_view::npos && text[first] == '>') {
            biomolecules::FastaReader reader(text, biomolecules::FastaOptions {kind});
            std::optional<biomolecules::FastaRecord> record = reader.next();
            if (!record)
                return Error {0, "the FASTA record has no header", Field::formula};
            name = record->name;
            reading = std::move(record->chain);
        } else {
            reading = biomolecules::read_sequence(text, kind);
        }
        // One check serves both branches, since a FASTA record carries its chain as a reading that
        // may itself have failed.
        if (!reading)
            return Error {0, biomolecules::describe(reading.error()), Field::formula};
        const biomolecules::Chain& chain = *reading;
        return calculate_molecule(chain.composition,
            std::string(biomolecules::kind_name(kind)),
            std::move(name),
            chain.residues,
            options,
            chain.notes);
    } catch (const std::bad_alloc&) {
        return Error {0, "out of memory", Field::result};
    }
}

} // namespace material
