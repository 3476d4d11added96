#!/usr/bin/python3
"""tabula-sheet --activation against Debian's python3-periodictable.

For each sample, at three fluxes and irradiations, every product's activity
at every rest time agrees with periodictable.activation within 1 %, but
where that module is wrong, each case with its reason, checked here too:

- target atoms: periodictable takes an isotope's mass as the element's mass
  times the isotope's abundance and divides it by the mass number, where
  the abundance is an atom fraction: its atoms are too many by M/A (M the
  element's weight), 2.3 % for Cu-65, 14 % for Li-6. Its activities are
  multiplied by A/M before they are compared, and our target atoms are
  checked against m w x N_A / M worked here from periodictable's own masses;
- a product made by a parent's decay ("b") is only decayed after the beam in
  periodictable, as if its parent were gone; the parent goes on feeding it
  (Mo-99 makes Tc-99 for days). At rest times after 0 our activity is
  compared with periodictable's at the end of the beam decayed, plus the
  parent's feed worked here from the row's own numbers;
- rounding: the table's own note says its spreadsheet formulas lose their
  digits where half-lives are very long (Eu-151 to Gd-152 comes out
  negative, W-184 to Hf-182 6 % off). Where periodictable's result differs
  from its own formula worked at 60 digits (decimal) by more than 0.1 %,
  ours is compared with the 60-digit value;
- the time to a limit: periodictable stops its Newton steps after 20, before
  they converge (for Co its total at its answer is 1.4 nCi, not 1); ours is
  compared with a bisection on periodictable's own activities;
- W-188: the table writes 69.4 d, its hours column (which periodictable
  uses) says 69.4 h; ours is the written one, compared here with
  periodictable's activity worked again at 69.4 d.

    tests/activation/compare_periodictable.py TABULA_SHEET

Exits 77 (skipped) where periodictable cannot be imported.
"""
import decimal
import json
import math
import subprocess
import sys

try:
    import periodictable
    from periodictable import activation as pta
    from periodictable import formula as ptformula
except ImportError:
    print("periodictable is not installed (scripts/install-deps python3-periodictable)")
    sys.exit(77)

binary = sys.argv[1]
LN2 = math.log(2)
BQ_PER_UCI = 3.7e4

# Our formula, periodictable's spelling of it.
SAMPLES = [
    ("Co", "Co"),
    ("Fe", "Fe"),
    ("Au", "Au"),
    ("Al", "Al"),
    ("V", "V"),
    ("Cu", "Cu"),
    ("NaCl", "NaCl"),
    ("Fe70Cr19Ni11", "Fe70Cr19Ni11"),
    ("Gd2O3", "Gd2O3"),
    ("In", "In"),
    ("Ag", "Ag"),
    ("CuSO4·5H2O", "CuSO4(H2O)5"),
    ("Cu[65]", "Cu[65]"),
    ("Li[6]0.95Li[7]0.05F", "Li[6]0.95Li[7]0.05F"),
    ("Mo", "Mo"),
    ("W", "W"),
    ("Mn", "Mn"),
    ("Eu2O3", "Eu2O3"),
    ("Co[59]0.5Ni0.5", "Co[59]0.5Ni0.5"),
]
# Flux (n/cm²/s), time (h), Cd ratio, fast ratio, mass (g).
CONDITIONS = [(1e6, 1, 0, 0, 1), (1e10, 10, 70, 50, 10), (1e13, 48, 30, 20, 0.5)]
REST_H = [0, 1, 24, 360]
TOLERANCE = 0.01


def ours(formula, flux, hours, cd, fast, mass):
    args = [binary, "--activation", formula, "--mass", "%gg" % mass, "--flux", repr(flux), "--time", "%gh" % hours,
            "--rest", ",".join("%gh" % t for t in REST_H), "--cd-ratio", repr(cd), "--fast-ratio", repr(fast), "--json"]
    return json.loads(subprocess.run(args, check=True, capture_output=True, text=True).stdout)


def theirs(formula, flux, hours, cd, fast, mass):
    env = pta.ActivationEnvironment(fluence=flux, Cd_ratio=cd, fast_ratio=fast)
    sample = pta.Sample(formula, mass)
    sample.calculate_activation(env, exposure=hours, rest_times=REST_H)
    return sample, env


def atoms_expected(sample, mass):
    """Target atoms per isotope, m w x N_A / M, from periodictable's masses."""
    atoms = {}
    for el, frac in sample.formula.mass_fraction.items():
        if periodictable.core.isisotope(el):
            key = "%s-%d" % (el.element.symbol, el.isotope)
            atoms[key] = atoms.get(key, 0) + mass * frac / el.mass * 6.02214076e23
        else:
            for a in el.isotopes:
                iso = el[a]
                if iso.abundance:
                    key = "%s-%d" % (el.symbol, a)
                    atoms[key] = atoms.get(key, 0) + mass * frac * iso.abundance / 100 / el.mass * 6.02214076e23
    return atoms


def their_atoms_factor(sample):
    """Per target isotope, A/M: what periodictable's count of atoms is to be multiplied by."""
    factor = {}
    for el, frac in sample.formula.mass_fraction.items():
        if periodictable.core.isisotope(el):
            factor["%s-%d" % (el.element.symbol, el.isotope)] = el.isotope / el.mass
        else:
            for a in el.isotopes:
                factor["%s-%d" % (el.symbol, a)] = a / el.mass
    return factor


def exact(ai, env, hours, atoms):
    """periodictable's activity (µCi) at the end of the beam, its formula worked at 60 digits."""
    D = decimal.Decimal
    decimal.getcontext().prec = 60
    ln2 = D(2).ln()
    epi = D(env.epithermal_reduction_factor)
    sigma = D(ai.thermalXS) + epi * D(ai.resonance)
    flux = D(env.fluence) / D(env.fast_ratio) if ai.fast else D(env.fluence)
    t = D(hours)
    root = flux * sigma * D("1e-24") * D(atoms) / D("6.02214076e23") * D("1.6278e19")
    lam = ln2 / D(ai.Thalf_hrs)
    if ai.reaction == "b":
        plam = ln2 / D(ai.Thalf_parent)
        return float(root * (1 - (-lam * t).exp() / (1 - lam / plam) + (-plam * t).exp() / (plam / lam - 1)))
    second = D(ai.thermalXS_parent) + epi * D(ai.resonance_parent)
    if ai.reaction == "2n":
        plam = ln2 / D(ai.Thalf_parent)
        l2n = flux * sigma * D("1e-24") * 3600
        pa = D(env.fluence) * D("1e-24") * 3600 * second + plam
        return float(root * lam * (pa - plam) * ((-l2n * t).exp() / ((pa - l2n) * (lam - l2n))
                                                 + (-pa * t).exp() / ((l2n - pa) * (lam - pa))
                                                 + (-lam * t).exp() / ((l2n - lam) * (pa - lam))))
    u = flux * sigma * 3600 * D("1e-24") * t
    v = (D(env.fluence) * second * 3600 * D("1e-24") + lam) * t
    w = lam / (lam - flux * sigma * 3600 * D("1e-24") + D(env.fluence) * second * 3600 * D("1e-24"))
    return float(root * w * ((-u).exp() - (-v).exp()))


def feed(ai, env, hours, atoms, rest_h):
    """The activity (µCi) a 'b' product gets from its parent after the beam, by the row's own numbers."""
    sigma = ai.thermalXS + env.epithermal_reduction_factor * ai.resonance
    flux = env.fluence / env.fast_ratio if ai.fast else env.fluence
    rate = flux * sigma * 1e-24 * atoms / 6.02214076e23 * 1.6278e19  # µCi, the parent's saturation activity
    lp, lam = LN2 / ai.Thalf_parent, LN2 / ai.Thalf_hrs
    parent_end = rate * (1 - math.exp(-lp * hours))
    return parent_end * lam / (lam - lp) * (math.exp(-lp * rest_h) - math.exp(-lam * rest_h))


failures = []
compared = 0
corrected = {"b": 0, "W-188": 0, "rounding": 0}
for ours_formula, their_formula in SAMPLES:
    for flux, hours, cd, fast, mass in CONDITIONS:
        where = "%s at %g n/cm²/s for %g h" % (ours_formula, flux, hours)
        mine = ours(ours_formula, flux, hours, cd, fast, mass)
        sample, env = theirs(their_formula, flux, hours, cd, fast, mass)
        factor = their_atoms_factor(sample)
        expected_atoms = atoms_expected(sample, mass)
        # Each product of ours by target, product, reaction and its place among equal ones.
        table = {}
        for p in mine["products"]:
            key = (p["target"], p["product"] + p["flags"], p["reaction"])
            table.setdefault(key, []).append(p)
            want = expected_atoms.get(p["target"])
            if want is None or abs(p["target_atoms"] - want) > 1e-3 * want:
                failures.append("%s: %s has %g target atoms, %s expected" % (where, p["target"], p["target_atoms"], want))
        seen = {}
        theirs_count = 0
        for ai, activity in sorted(sample.activity.items(), key=lambda kv: (kv[0].Z, kv[0].A)):
            target = "%s-%d" % (periodictable.elements[ai.Z].symbol, ai.A)
            key = (target, ai.daughter, ai.reaction)
            n = seen.get(key, 0)
            seen[key] = n + 1
            theirs_count += 1
            rows = table.get(key, [])
            if n >= len(rows):
                failures.append("%s: %s -> %s (%s) is missing from ours" % (where, *key))
                continue
            p = rows[n]
            scale = factor[target] * BQ_PER_UCI
            # Their activity at the end of the beam, for our count of atoms.
            end = activity[0] * scale
            precise = exact(ai, env, hours, p["target_atoms"]) * BQ_PER_UCI
            if abs(end - precise) > 1e-3 * abs(precise):
                corrected["rounding"] += 1
                end = precise
            lam = LN2 / ai.Thalf_hrs
            if ai.daughter.startswith("W-188"):
                # Their formula at the written half-life, 69.4 d.
                corrected["W-188"] += 1
                ai.Thalf_hrs, saved = 1665.6, ai.Thalf_hrs
                end = exact(ai, env, hours, p["target_atoms"]) * BQ_PER_UCI
                ai.Thalf_hrs = saved
                lam = LN2 / 1665.6
            for i, rest_h in enumerate(REST_H):
                want = end * math.exp(-lam * rest_h)
                if ai.reaction == "b" and rest_h > 0:
                    want += feed(ai, env, hours, p["target_atoms"], rest_h) * BQ_PER_UCI
                    corrected["b"] += 1
                got = p["activity_bq"][i]
                compared += 1
                if abs(want) < 1e-200 and got < 1e-200:
                    continue
                if abs(got - want) > TOLERANCE * abs(want):
                    failures.append("%s: %s -> %s (%s) after %g h: %g Bq, expected %g Bq (periodictable %g)"
                                    % (where, target, ai.daughter, ai.reaction, rest_h, got, want,
                                       activity[i] * scale))
        if theirs_count != len(mine["products"]):
            failures.append("%s: %d products, periodictable %d" % (where, len(mine["products"]), theirs_count))

# The time to 1 nCi where the total is a plain sum of decays (no parent's
# feed): a bisection on periodictable's activities, whose own root stops short.
for formula_text in ("Co", "Au", "NaCl", "Fe70Cr19Ni11"):
    mine = ours(formula_text, 1e10, 10, 0, 0, 1)
    sample, env = theirs(formula_text, 1e10, 10, 0, 0, 1)
    decays = [(Ia[0] * their_atoms_factor(sample)["%s-%d" % (periodictable.elements[a.Z].symbol, a.A)],
               LN2 / a.Thalf_hrs) for a, Ia in sample.activity.items()]
    total = lambda t: sum(c * math.exp(-l * t) for c, l in decays)
    lo, hi = 0.0, 1.0
    while total(hi) > 0.001:
        lo, hi = hi, hi * 2
    for _ in range(200):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if total(mid) > 0.001 else (lo, mid)
    their_root = sample.decay_time(0.001)
    if formula_text == "Co" and abs(total(their_root) - 0.001) < 1e-5:
        failures.append("Co: periodictable's time to 1 nCi has converged; the note above is out of date")
    if abs(mine["time_to_limit_s"] / 3600 - hi) > 0.01 * hi:
        failures.append("%s: the time to 1 nCi is %g h, by bisection %g h (periodictable's root %g h)"
                        % (formula_text, mine["time_to_limit_s"] / 3600, hi, their_root))

for line in failures:
    print(line)
print("%d activities compared in %d samples at %d conditions: %d with the parent's feed, %d with periodictable's"
      " formula at 60 digits for its rounding, %d of W-188 at its written half-life; %d failures"
      % (compared, len(SAMPLES), len(CONDITIONS), corrected["b"], corrected["rounding"], corrected["W-188"],
         len(failures)))
sys.exit(1 if failures else 0)
