#pragma once

// The residues that proteins, DNA and RNA are made of, as plain data: each
// residue's element counts as it sits in a chain (the monomer less one
// water), its exchangeable hydrogens counted apart from the fixed ones, and
// its volume. The table is written by scripts/generate-biomolecules from the
// public-domain fasta.py of python3-periodictable, which gives the residue
// volumes of Perkins (1988); docs/data.md says what is taken and how.

#include "biomolecules/composition.h"

#include <span>
#include <string_view>

namespace biomolecules {

enum class SequenceKind { protein, dna, rna };

// One row of the table: the one-letter code (upper case), the name, and the
// residue's composition.
struct Residue {
    char code = 0;
    std::string_view name;
    Composition composition;
};

// Every row of one kind's table. Proteins: the 20 amino acids, then B (the
// mean of D and N), J (of L and I), Z (of E and Q) and X (of the 20). DNA
// and RNA: A, C, G, T, U and the ambiguity codes R, Y, K, M, S, W, B, D, H,
// V, N as means of the bases they stand for; U in DNA is read as T, and T in
// RNA as U.
std::span<const Residue> residues(SequenceKind kind);

// The row of a one-letter code in either case, or null where the kind's
// table has none. X of a nucleic acid (a masked base) gives N's row, any
// base. Ignored characters (blanks, digits, the gap "-") and the end mark
// "*" have no row.
const Residue* find_residue(SequenceKind kind, char code);

// "protein", "DNA" or "RNA".
std::string_view kind_name(SequenceKind kind);

} // namespace biomolecules
