#!/usr/bin/env python3
"""A batch whose input comes a line at a time: on a terminal each row (and
each FASTA record) is written as it is read, not at the end of the input;
and a line that
passes the length limit is reported when it does, not at its end, which may
never come. Each step waits for what it needs, up to a time limit that only
turns a batch that never answers into a failure.
    test_batch_as_it_comes.py TABULA_SHEET"""

import os
import pty
import select
import subprocess
import sys

sheet = sys.argv[1]
LIMIT = 30  # seconds; a failure only, never a wait


def read_until(fd, wanted, seen):
    """Reads fd until `wanted` is in what it gave; False if it never is."""
    while wanted not in seen:
        ready, _, _ = select.select([fd], [], [], LIMIT)
        if not ready:
            return False, seen
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # the terminal's other side has closed
            return wanted in seen, seen
        if not chunk:
            return False, seen
        seen += chunk
    return True, seen


failures = []

# Rows on a terminal, each as its line comes.
main, other = pty.openpty()
batch = subprocess.Popen([sheet, "--material", "-"], stdin=subprocess.PIPE, stdout=other, stderr=subprocess.PIPE)
os.close(other)
seen = b""
batch.stdin.write(b"SiO2 2.2\n")
batch.stdin.flush()
found, seen = read_until(main, b"1\tSiO2\t2.2\t", seen)
if not found:
    failures.append("on a terminal, the first row did not come while the input stayed open: %r" % seen)
batch.stdin.write(b"H2O 1\n")
batch.stdin.flush()
found, seen = read_until(main, b"2\tH2O\t1\t", seen)
if not found:
    failures.append("on a terminal, the second row did not come while the input stayed open: %r" % seen)
batch.stdin.close()
if batch.wait(LIMIT) != 0:
    failures.append("the terminal batch ended with status %d" % batch.returncode)
os.close(main)

# A FASTA record on a terminal, as soon as the next header ends it.
main, other = pty.openpty()
reader = subprocess.Popen([sheet, "--fasta", "-", "--json"], stdin=subprocess.PIPE, stdout=other,
                          stderr=subprocess.PIPE)
os.close(other)
reader.stdin.write(b">first\nMKVLAAGG\n>second\n")
reader.stdin.flush()
found, seen = read_until(main, b'"name":"first"', b"")
if not found:
    failures.append("on a terminal, a FASTA record did not come while the input stayed open: %r" % seen)
reader.stdin.write(b"GGG\n")
reader.stdin.close()
if reader.wait(LIMIT) != 0:
    failures.append("the terminal FASTA ended with status %d" % reader.returncode)
os.close(main)

# A line past the limit is said while it goes on.
batch = subprocess.Popen([sheet, "--material", "-"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE)
batch.stdin.write(b"H" * 70000)
batch.stdin.flush()
found, said = read_until(batch.stderr.fileno(), b"\n", b"")
if not found or not said.startswith(b"line 1: the line is longer than 65536 bytes"):
    failures.append("a line past the limit was not said while it went on: %r" % said)
batch.stdin.write(b"\nSiO2 2.2\n")
batch.stdin.close()
rest = batch.stderr.read()
if batch.wait(LIMIT) != 2 or rest:
    failures.append("after the long line: status %d, then %r" % (batch.returncode, rest))

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
