#pragma once

// A chain of residues (biomolecules/sequence.h) as a material: its element
// counts, with the exchangeable H as Hx, worked by the same engine as a
// typed formula, at the density its residues' volume gives.

#include "biomolecules/composition.h"
#include "input/options.h"
#include "material/material.h"

#include <span>
#include <string>

namespace material {

// The formula of a composition, each element once in Hill order and the
// exchangeable H as Hx.
Formula formula_of(const biomolecules::Composition& composition);

// The material of a molecule. Its density is the options' when given, else
// its mass over its volume (density_source volume); a composition without
// volume needs the options' density. kind_name and name are kept in the
// result for the reports; `notes`, what reading the chain assumed
// (biomolecules::Chain::notes), become its warnings.
Result<Material> calculate_molecule(const biomolecules::Composition& composition, std::string kind_name,
    std::string name, long long residues, const Options& options = {}, std::span<const std::string> notes = {});

// A chain's text as calculate() takes it with a sequence kind: its residues,
// or one FASTA record (text from ">" on) whose header names it. A fault of
// the sequence is the formula field's, its line and column in the message.
Result<Material> calculate_sequence(std::string_view text, biomolecules::SequenceKind kind, const Options& options);

} // namespace material
