#!/usr/bin/env python3
"""tabula's NCrystal cross-sections against NCrystal's own tools.

The planes come from `nctool -d`, the dump a user reads; the cross-sections
from NCrystal's Python module, loaded the way nctool loads it (the path that
ncrystal-config names), which reads the card and converts the wavelength on
its own. Exit 77 (skipped) where the tools are not installed.
"""
import json
import math
import pathlib
import shutil
import subprocess
import sys

TOLERANCE = 0.005  # relative
CARDS = ["Al_sg225.ncmat", "V_sg229.ncmat", "Fe_sg229_Iron-alpha.ncmat", "LiquidWaterH2O_T293.6K.ncmat",
         "LiquidHeavyWaterD2O_T293.6K.ncmat", "Polyethylene_CH2.ncmat"]
WAVELENGTHS = [1, 2, 4, 4.7, 6, 10]


def import_ncrystal():
    config = shutil.which("ncrystal-config")
    if config is None:
        return None
    for line in pathlib.Path(config).read_text().splitlines()[:30]:
        if line.startswith("#CMAKE_RELPATH_TO_PYMOD:"):
            sys.path.insert(0, str((pathlib.Path(config).parent / line[24:].strip()).resolve()))
    try:
        import NCrystal
    except ImportError:
        return None
    return NCrystal


def ours(tool, card, wavelengths):
    out = subprocess.run([tool, card] + [repr(w) for w in wavelengths], capture_output=True, text=True, check=True)
    lines = out.stdout.split("\n")
    edges = [float(x) for x in lines[0].split()[1:]]
    rows = []
    for line in lines[1:]:
        if line:
            wl, coh, inc, inel, scat, absorption = map(float, line.split())
            rows.append(dict(coh=coh, inc=inc, inel=inel, scat=scat, abs=absorption))
    return edges, rows


def nctool_d111(card):
    """The longest d-spacing in nctool's dump of the card's planes."""
    dump = subprocess.run(["nctool", "-d", card], capture_output=True, text=True, check=True).stdout
    lines = dump.split("\n")
    start = next(i for i, l in enumerate(lines) if l.strip().startswith("H   K   L"))
    return max(float(l.split()[3]) for l in lines[start + 1:] if len(l.split()) == 6)


def agree(a, b):
    return abs(a - b) <= TOLERANCE * max(abs(a), abs(b)) or abs(a - b) < 1e-12


def main():
    tool = sys.argv[1]
    NC = import_ncrystal()
    if NC is None or shutil.which("nctool") is None:
        print("NCrystal's tools are not installed")
        return 77
    faults = []

    # Aluminium's last Bragg edge at 2·d111 from nctool's dump, and the drop across it.
    d111 = nctool_d111("Al_sg225.ncmat")
    edge = 2 * d111
    edges, rows = ours(tool, "Al_sg225.ncmat", [edge * 0.999, edge * 1.001])
    if not math.isclose(edges[0], edge, rel_tol=1e-5):
        faults.append(f"Al's last edge {edges[0]} Å, nctool's planes give 2·d111 = {edge} Å")
    before, after = rows[0]["scat"], rows[1]["scat"]
    if not before > 5 * after:
        faults.append(f"Al's scattering {before} b before its last edge and {after} b after: not a drop of 5x")

    parts = {"coh": ";comp=coh_elas", "inc": ";comp=incoh_elas", "inel": ";comp=inelas", "scat": ""}
    for card in CARDS:
        _, rows = ours(tool, card, WAVELENGTHS)
        absorption = NC.createAbsorption(card)
        for row, wl in zip(rows, WAVELENGTHS):
            ekin = NC.wl2ekin(wl)
            want = {key: float(NC.createScatter(card + suffix).crossSectionIsotropic(ekin))
                    for key, suffix in parts.items()}
            want["abs"] = float(absorption.crossSectionIsotropic(ekin))
            for key, value in want.items():
                got = row[key]
                if not agree(got, value):
                    faults.append(f"{card} at {wl} Å: {key} {got} b, NCrystal's {value} b")
        print(f"{card}: " + " ".join(f"{wl}Å {row['scat']:.4g}b" for row, wl in zip(rows, WAVELENGTHS)))

    # The command line's numbers for water, named by formula and matched to its card.
    if len(sys.argv) > 2:
        scatter = NC.createScatter(CARDS[3])
        for wl in [1, 4, 10]:
            out = subprocess.run([sys.argv[2], "--material", "H2O", "--model", "ncrystal", "--wavelength", str(wl),
                                  "--json"], capture_output=True, text=True, check=True).stdout
            got = json.loads(out)["neutron_ncrystal"]["sigma_scattering_barn_per_atom"]
            want = float(scatter.crossSectionIsotropic(NC.wl2ekin(wl)))
            if not agree(got, want):
                faults.append(f"tabula-sheet --material H2O --model ncrystal at {wl} Å: {got} b, NCrystal's {want} b")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
