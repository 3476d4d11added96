#!/usr/bin/python3
"""Checks tabula-sheet's isotopes against python3-periodictable, used here as
a reference only: the SLD and the absorption Σ of a few isotope samples must
agree within 1 %. Usage: check_periodictable.py TABULA_SHEET"""

import json
import subprocess
import sys

from periodictable.nsf import neutron_scattering

# Formula in both notations, and a density in g/cm3 given to both.
SAMPLES = [
    ("Li[6]F", "Li[6]F", 2.6),
    ("⁶LiF", "Li[6]F", 2.6),
    ("B[10]4C", "B[10]4C", 2.5),
    ("He[3]", "He[3]", 0.000134),
    ("Ni[58]", "Ni[58]", 8.8),
    ("Li[6]0.95Li[7]0.05F", "Li[6]0.95Li[7]0.05F", 2.6),
]
TOLERANCE = 0.01


def main():
    binary = sys.argv[1]
    failures = 0
    for ours, theirs, density in SAMPLES:
        out = subprocess.run([binary, "--material", ours, "--density", str(density), "--json"],
                             check=True, capture_output=True, text=True).stdout
        n = json.loads(out)["neutron"]
        (sld, _, _), (_, sigma_abs, _), _ = neutron_scattering(theirs, density=density, wavelength=1.798)
        for name, got, want in (("SLD", n["sld_1e-6_per_A2"], sld), ("Σ_abs", n["Sigma_abs_per_cm"], sigma_abs)):
            off = abs(got - want) / abs(want)
            verdict = "ok" if off <= TOLERANCE else "FAIL"
            failures += verdict != "ok"
            print(f"{ours:22} {name:6} tabula {got:.6g}  periodictable {want:.6g}  {off * 100:.3f} %  {verdict}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
