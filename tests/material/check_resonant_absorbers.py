"""The calculator's energy-dependent neutron cross-sections of the resonant
absorbers against python3-periodictable's, which reads the same Lynn and
Seeger tables and also holds b at a table's last value beyond its ends.

Usage: check_resonant_absorbers.py TABULA_SHEET

Compared within 2 %: the macroscopic absorption cross-section and both
parts of the SLD. The coherent cross-section only for one element: of a
compound, periodictable gives that of the mean length, 4π|<b>|² per atom,
the calculator the sum of its atoms' 4π|b|². The incoherent one not at all:
periodictable gives the tabulated absorbers none, the calculator the store's
bound value.
Exit 77 (skipped) when periodictable cannot be imported.
"""

import json
import subprocess
import sys

try:
    import periodictable
    from periodictable.nsf import neutron_scattering
except ImportError:
    print("python3-periodictable is not installed")
    sys.exit(77)

SAMPLES = [("Gd2O3", 7.41), ("CdO", 8.15), ("Sm2O3", 8.35), ("Eu2O3", 7.42), ("Gd", 7.9), ("Sm", 7.52), ("Eu", 5.24),
           ("Er2O3", 8.64), ("Yb2O3", 9.2), ("Lu2O3", 9.42), ("Lu", 9.84)]
WAVELENGTHS = [0.5, 1, 1.798, 4, 10]
TOLERANCE = 0.02


def ours(binary, formula, density, wavelength):
    out = subprocess.run(
        [binary, "--material", formula, "--density", str(density), "--wavelength", str(wavelength), "--json"],
        check=True, capture_output=True, text=True).stdout
    n = json.loads(out)["neutron"]
    return {"Sigma_abs": n["Sigma_abs_per_cm"], "Sigma_coh": n["Sigma_coh_per_cm"], "sld": n["sld_1e-6_per_A2"],
            "sld_imag": n["sld_imag_1e-6_per_A2"]}


def theirs(formula, density, wavelength):
    (sld, sld_im, _sld_inc), (coh, absorption, _inc), _length = neutron_scattering(
        formula, density=density, wavelength=wavelength)
    return {"Sigma_abs": absorption, "Sigma_coh": coh, "sld": sld, "sld_imag": sld_im}


def main():
    binary = sys.argv[1]
    failures = 0
    for formula, density in SAMPLES:
        for wavelength in WAVELENGTHS:
            a = ours(binary, formula, density, wavelength)
            b = theirs(formula, density, wavelength)
            one_element = len(periodictable.formula(formula).atoms) == 1
            for key in a:
                if key == "Sigma_coh" and not one_element:
                    continue
                off = abs(a[key] - b[key]) / abs(b[key])
                mark = "ok" if off <= TOLERANCE else "FAIL"
                failures += off > TOLERANCE
                print(f"{mark:4} {formula:6} {wavelength:6} Å {key:10} {a[key]:12.6g} {b[key]:12.6g} {100 * off:6.2f} %")
    print(f"periodictable {periodictable.__version__}: {failures} outside {100 * TOLERANCE:g} %")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
