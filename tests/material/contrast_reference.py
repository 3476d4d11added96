#!/usr/bin/python3
"""tabula-sheet's contrast variation against Debian's python3-periodictable.

For hen egg-white lysozyme, a 20-base DNA and glucose with its five OH
hydrogens exchangeable, the molar mass and the SLDs in H2O and D2O agree
with periodictable.fasta within 1 %, and the D2O match point within 0.01.
periodictable leaves the chain's terminal water out and takes its waters at
20 degrees C, so its water is removed from our mass here and our waters are
given its densities.

    tests/material/contrast_reference.py TABULA_SHEET

Exits 77 (skipped) where periodictable cannot be imported.
"""
import json
import subprocess
import sys

try:
    from periodictable import fasta, formula
except ImportError:
    print("periodictable is not installed (scripts/install-deps python3-periodictable)")
    sys.exit(77)

binary = sys.argv[1]
LYSOZYME = ("KVFGRCELAAAMKRHGLDNYRGYSLGNWVCAAKFESNFNTQATNRNTDGSTDYGILQINSRWWC"
            "NDGRTPGSRNLCNIPCSALLSSDITASVNCAKKIVSDGNGMNAWVAWRNRCKGTDVQAWIRGCRL")
DNA = "ATGCGTACGTTAGCCTAGGC"
WATER = formula("H2O").mass

# periodictable's waters: H2O at 0.9982 g/cm3, D2O at the same number density.
h2o_density = 0.9982
d2o_density = h2o_density * formula("D2O").mass / formula("H2O").mass
waters = ["--h2o-density", repr(h2o_density), "--d2o-density", repr(d2o_density)]


def ours(args):
    out = subprocess.run([binary, *args, *waters, "--json"], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


cases = [
    ("lysozyme", fasta.Sequence("lysozyme", LYSOZYME, type="aa"), ["--protein", LYSOZYME], True),
    ("DNA", fasta.Sequence("dna", DNA, type="dna"), ["--dna", DNA], True),
    ("glucose", fasta.Molecule("glucose", "C6H7H[1]5O6", density=1.54),
     ["--material", "C6H7Hx5O6", "--density", "1.54"], False),
]

failed = False
for name, ref, args, chain in cases:
    got = ours(args)
    cv = got["contrast_variation"]
    mass = got["molar_mass_g_per_mol"] - (WATER if chain else 0)
    rows = [
        ("molar mass", mass, ref.mass, 0.01, True),
        ("SLD in H2O", cv["sld_h2o_1e-6_per_A2"], ref.sld, 0.01, True),
        ("SLD in D2O", cv["sld_d2o_1e-6_per_A2"], ref.Dsld, 0.01, True),
        ("match", cv["d2o_volume_fraction"], ref.D2Omatch / 100, 0.01, False),
    ]
    for what, value, want, tolerance, relative in rows:
        off = abs(value - want) / abs(want) if relative else abs(value - want)
        ok = off <= tolerance
        failed |= not ok
        print("%-9s %-11s tabula %-12.6g periodictable %-12.6g %s %.4g%s" % (
            name, what, value, want, "ok" if ok else "FAILED", off * (100 if relative else 1),
            " %" if relative else ""))
sys.exit(1 if failed else 0)
