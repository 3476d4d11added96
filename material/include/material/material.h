#pragma once

// What a sample does to a neutron or X-ray beam, from its formula and the
// element store: composition and molar mass, neutron scattering length
// density, cross-sections, attenuation and the D2O contrast match, X-ray
// attenuation at the options' energies (Cu and Mo K-alpha).
//
// calculate() runs the engine's steps once each: the sample (sample.h),
// then each probe as a pure function of it (neutron.h, contrast_match.h,
// xray.h), then the warnings. A caller that wants a curve makes the sample
// once and calls a probe for each point.
//
// Everything is worked in double precision from the store's single-precision
// values. A quantity that needs a value the store does not give is left
// empty (std::nullopt) and `unavailable` says which element lacks what;
// everything else is still computed. No value is ever NaN or infinite: the
// limits of formula.h and of the options keep every result finite.

#include "biomolecules/residues.h"
#include "input/diagnostic.h"
#include "input/formula.h"
#include "input/options.h"
#include "input/result.h"
#include "material/contrast_match.h"
#include "material/contrast_variation.h"
#include "material/ncrystal_model.h"
#include "material/neutron.h"
#include "material/sample.h"
#include "material/stack.h"
#include "material/xray.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace material {

// The whole answer: the sample and every probe's result.
struct Material : Sample {
    double thickness_cm = 0;
    double wavelength_A = 0;

    NeutronResult neutron;
    D2OMatch d2o_match;
    // The molecule against the D2O fraction of its solvent, with its
    // exchangeable H; d2o_match's fraction is this one's match.
    ContrastVariation contrast;
    // What the formula was made from, for a sequence or a FASTA record:
    // "protein", "DNA" or "RNA", the record's name, the residues.
    std::string molecule_kind;
    std::string name;
    long long residues = 0;
    // One result per energy of the options, in their order.
    std::vector<XrayResult> xray;
    // With layers in the options: the sample at its thickness, then each
    // layer, worked out once (a curve reuses them), and the stack at the
    // wavelength.
    std::vector<Layer> layers;
    std::optional<StackResult> stack;

    // The neutron model asked for. With NCrystal's, its card and its values
    // at the wavelength, beside the free-atom ones above; where it was asked
    // for and gave none (no card matches, NCrystal is not installed) the
    // note says why in one line.
    NeutronModel neutron_model = NeutronModel::free_atom;
    std::optional<NcrystalSample> ncrystal_sample;
    std::optional<NcrystalNeutron> ncrystal;
    std::string ncrystal_note;

    // The source the X-ray values came from, the options' (sources.h).
    const XraySource* xray_source = nullptr;

    std::vector<Diagnostic> unavailable; // of kind unavailable
    std::vector<Diagnostic> warnings; // of kind warning, one line each
};

// The one entry of the engine, which the command line, its batch, the window
// and the curves all call with the text as the user wrote it: parses and
// computes. The text is a formula (plain, a mixture, isotopes, Hx, a
// solution such as "150mM NaCl // D2O"), or, given a sequence kind, a chain
// of that kind's one-letter residues, bare or as one FASTA record whose header
// names it (molecule.h). The density is chosen as make_sample says; options
// out of their ranges are errors. Reads the filled element store.
Result<Material> calculate(std::string_view text, const Options& options = {},
    std::optional<biomolecules::SequenceKind> sequence = std::nullopt);

// The engine's steps on a formula already read, for the entry above and a
// molecule's composition; `text` is what the reports echo.
Result<Material> calculate(const Formula& parsed, std::string_view text, const Options& options = {});

// The sample as the first layer of a stack or a curve, with its card where
// NCrystal's model gave it one, and the note where it did not.
Layer sample_layer(const Material& m);

} // namespace material
