/*
 * Gives access to the rows of residue_rows.h by kind and one-letter code. find_residue brings the
 * code to the form the rows use, then scans the kind's rows in order and returns a pointer into
 * that table.
 */
#include "biomolecules/residues.h"

#include "residue_rows.h"

namespace biomolecules {

static_assert(rows::protein.size() == 24, "20 amino acids and B, J, Z, X");
static_assert(rows::dna.size() == 16 && rows::rna.size() == 16, "A, C, G, T, U and 11 ambiguity codes");

std::span<const Residue> residues(SequenceKind kind)
{
    switch (kind) {
    case SequenceKind::protein:
        return rows::protein;
    case SequenceKind::dna:
        return rows::dna;
    case SequenceKind::rna:
        return rows::rna;
    }
    return {};
}

const Residue* find_residue(SequenceKind kind, char code)
{
    if (code >= 'a' && code <= 'z')
        code = static_cast<char>(code - ('a' - 'A'));
    // Runs after the case fold, so 'x' in DNA becomes 'X' and then 'N'; a protein's X keeps its
    // own row.
    if (code == 'X' && kind != SequenceKind::protein)
        code = 'N';
    for (const Residue& r : residues(kind))
        if (r.code == code)
            return &r;
    return nullptr;
}

std::string_view kind_name(SequenceKind kind)
{
    switch (kind) {
    case SequenceKind::protein:
        return "protein";
    case SequenceKind::dna:
        return "DNA";
    case SequenceKind::rna:
        return "RNA";
    }
    return {};
}

} // namespace biomolecules
