#!/usr/bin/python3
"""The JSON of tabula-sheet --material against its schema, docs/material.schema.json,
over a table of inputs that between them reach every key: each result must
validate, and the schema must refuse a result with a key taken away, one
added, or a number in place of a string, so that it is a real description of
the output and not one that accepts anything. Uses Debian's python3-jsonschema
(scripts/install-deps); skipped (77) where it cannot be imported.

    check_json_schema.py TABULA_SHEET SCHEMA
"""
import copy
import json
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed: skipped")
    sys.exit(77)

# Each: the arguments after --material, and what the result must hold.
CASES = [
    (["SiO2@2.2"], ["xray", "sources"]),
    (["Fe", "--energy", "7.05", "--energy", "Cu-Ka1", "--energy", "8048"], ["unavailable"]),
    (["D2O", "--match-sld", "2", "--layer", "SiO2@2.2 1mm"], ["stack"]),
    (["Po@9"], ["unavailable"]),
    (["150mM NaCl // D2O", "--buffer", "20mM NaCl"], ["contrast_variation"]),
    (["Gd2O3@7.4", "--container", "V can 1mm", "--wavelength", "10"], ["stack", "warnings"]),
    (["He3@0.000125"], ["warnings"]),
    (["Al", "--model", "ncrystal"], ["neutron_ncrystal"]),
]
OTHER_INPUTS = [
    (["--protein", "ACDEFGHIK", "--json"], ["molecule"]),
]
BATCH = "SiO2 2.2\nXx\nB10H14 0.94\n"


def run(sheet, args, stdin=None):
    done = subprocess.run([sheet] + args, input=stdin, capture_output=True, text=True, check=False)
    if done.returncode != 0 and stdin is None:
        raise SystemExit("%s %s: exit %d: %s" % (sheet, " ".join(args), done.returncode, done.stderr))
    return done.stdout


def main():
    sheet, schema_path = sys.argv[1], sys.argv[2]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    documents = []
    for args, keys in CASES:
        documents.append((" ".join(args), json.loads(run(sheet, ["--material"] + args + ["--json"])), keys))
    for args, keys in OTHER_INPUTS:
        documents.append((" ".join(args), json.loads(run(sheet, args)), keys))
    for n, line in enumerate(run(sheet, ["--material", "-", "--json"], BATCH).splitlines()):
        documents.append(("batch line %d" % (n + 1), json.loads(line), ["line"]))
    bad = 0
    # Each document against the definition it is meant to be, so that a
    # fault is named where it is (a key the schema lacks: describe it in
    # docs/material.schema.json).
    kinds = {}
    for kind in ("result", "error_line"):
        kinds[kind] = jsonschema.Draft202012Validator(dict(schema, oneOf=[{"$ref": "#/$defs/" + kind}]))
    for name, doc, keys in documents:
        for error in kinds["error_line" if "error" in doc else "result"].iter_errors(doc):
            print("%s: %s: %s" % (name, error.json_path, error.message))
            bad += 1
        if not validator.is_valid(doc):
            print("%s: not valid against the whole schema" % name)
            bad += 1
        for key in keys:
            if key not in doc:
                print("%s: no %s, which the case is for" % (name, key))
                bad += 1
    # The schema refuses what it does not describe.
    result = documents[0][1]
    faults = []
    taken = copy.deepcopy(result)
    del taken["neutron"]["sld_1e-6_per_A2"]
    faults.append(("a key taken away", taken))
    added = copy.deepcopy(result)
    added["xray"]["cu_ka"]["brightness"] = 1
    faults.append(("a key added", added))
    wrong = copy.deepcopy(result)
    wrong["input"]["formula"] = 2.2
    faults.append(("a number for a string", wrong))
    version = copy.deepcopy(result)
    version["schema_version"] = 2
    faults.append(("another schema version", version))
    for what, doc in faults:
        if validator.is_valid(doc):
            print("the schema accepts %s" % what)
            bad += 1
    print("%d documents checked, %d problem(s)" % (len(documents), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
