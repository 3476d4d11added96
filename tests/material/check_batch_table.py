#!/usr/bin/env python3
"""The batch's table as CSV and with --columns, read back by Python's csv
module and held against the batch's own JSON lines for the same input.

Usage: check_batch_table.py TABULA_SHEET
"""

import csv
import io
import json
import math
import subprocess
import sys

SHEET = sys.argv[1]
# A bad line among good ones, a density after a formula, a formula with a
# comma-free hydrate and one whose error text holds a comma.
LINES = "H2O\nD2O 1.1044\nGd2O3 7.41\nXx\nCuSO4*5H2O 2.286\n# a comment\nFe2O3 5.24\nSi(O2\n"
COLUMNS = [
    "line",
    "formula",
    "neutron.sld_1e-6_per_A2",
    "neutron.d2o_match.d2o_volume_fraction",
    "neutron.d2o_match.matchable",
    "xray.energies.0.beta",
    "xray.energies.0.energy_keV",
    "xray.cu_ka.mu_per_cm",
    "composition.1.symbol",
    "composition.0.mass_fraction",
    "input.density_source",
    "contrast.10.contrast_1e-6_per_A2",
    "molar_mass_g_per_mol",
    "error.message",
]
failures = []


def run(*args):
    r = subprocess.run([SHEET, "--material", "-", *args], input=LINES.encode(), capture_output=True)
    if r.returncode != 2:  # two of the lines are bad
        failures.append(f"{args}: exit status {r.returncode}, not 2")
    return r.stdout.decode()


def at(value, path):
    """The JSON's value at a key path, or None where it has none."""
    for part in path.split("."):
        if isinstance(value, list):
            index = int(part)
            value = value[index] if index < len(value) else None
        elif isinstance(value, dict):
            value = value.get(part)
        else:
            return None
        if value is None:
            return None
    return value


def same(cell, value, where):
    if value is None:
        ok = cell == ""
    elif isinstance(value, bool):
        ok = cell == ("true" if value else "false")
    elif isinstance(value, (int, float)):
        # Six significant digits, as the table writes every number.
        digits = cell.lstrip("-").replace(".", "").split("e")[0].lstrip("0")
        ok = cell != "" and len(digits) <= 6 and math.isclose(float(cell), value, rel_tol=5e-6, abs_tol=1e-300)
    else:
        ok = cell == value
    if not ok:
        failures.append(f"{where}: the cell is {cell!r}, the JSON has {value!r}")


# The default table as CSV is the tab-separated one, cell for cell.
tsv = [line.split("\t") for line in run().splitlines()]
rows = list(csv.reader(io.StringIO(run("--csv"), newline="")))
if rows != tsv:
    failures.append(f"--csv differs from the tab-separated table:\n{rows}\n{tsv}")

energy = ("--energy", "20")
objects = [json.loads(line) for line in run("--json", *energy).splitlines()]
for output in ("--csv", None):
    args = ["--columns", ",".join(COLUMNS), *energy] + ([output] if output else [])
    text = run(*args)
    table = list(csv.reader(io.StringIO(text, newline=""))) if output else [r.split("\t") for r in text.splitlines()]
    if not text.isascii() or table[0] != COLUMNS:
        failures.append(f"{output}: the header is {table[0]}, not the key paths as given")
    if len(table) - 1 != len(objects):
        failures.append(f"{output}: {len(table) - 1} rows for {len(objects)} JSON lines")
    for row, obj in zip(table[1:], objects):
        if len(row) != len(COLUMNS):
            failures.append(f"{output}: line {obj['line']} has {len(row)} cells")
            continue
        for name, cell in zip(COLUMNS, row):
            # The keys of input also go without it.
            path = "input." + name if name not in obj and name in obj["input"] else name
            same(cell, at(obj, path), f"{output} line {obj['line']} {name}")

# Every value a real result's JSON holds can be a column: the list of paths
# the columns are checked against misses none (an array's elements as 0).
def leaves(value, path=""):
    if isinstance(value, dict):
        for key, member in value.items():
            yield from leaves(member, f"{path}.{key}" if path else key)
    elif isinstance(value, list):
        for member in value[:1]:
            yield from leaves(member, f"{path}.0")
    else:
        yield path


rich = [
    ["--material", "Gd2O3@7.41", "--json", "--energy", "Cu-Ka1", "--energy", "50.24", "--match-sld", "2",
     "--layer", "Al 1mm", "--buffer", "150mM NaCl", "--wavelength", "20"],
    ["--protein", "ACDEFGHIKLMNPQRSTVWY", "--json", "--energy", "20"],
    ["--material", "Cd", "--json", "--wavelength", "0.5"],
    ["--material", "Al", "--json", "--model", "ncrystal"],
]
paths = set()
for args in rich:
    r = subprocess.run([SHEET, *args], capture_output=True)
    if r.returncode != 0:
        failures.append(f"{args}: exit status {r.returncode}: {r.stderr.decode()}")
        continue
    paths.update(p for p in leaves(json.loads(r.stdout)) if not p.startswith("unavailable."))
for path in sorted(paths):
    # The asked energies' values need their --energy (a column of them without
    # it is refused), so every path is tried with one.
    r = subprocess.run([SHEET, "--material", "-", "--energy", "20", "--columns", path], input=b"", capture_output=True)
    if r.returncode != 0:
        failures.append(f"--columns {path}: {r.stderr.decode().strip()}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
