"""formulas-cli --precise against Python's own shortest round trip (repr,
correctly rounded both ways): on seeded random operands of every formula,
each answer must be the value of the double the steps report, in as few
significant digits as repr needs (more only when formulas-cli's own
reading, through extended precision, would take repr's text to another
double), 17 at most, with the chosen separator; and formulas-cli must read
the text back to that same double.

    precise_test.py FORMULAS_CLI [EMULATOR...]
"""

import json
import random
import subprocess
import sys
from decimal import Decimal

CLI = [*sys.argv[2:], sys.argv[1]]
SEPARATOR = ","
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(arguments, stdin=b""):
    environment = {"LC_ALL": "C", "PATH": "/usr/bin:/bin"}
    done = subprocess.run([*CLI, "--separator", SEPARATOR, *arguments], input=stdin, capture_output=True,
                          env=environment, timeout=120)
    return done.returncode, done.stdout.decode("utf-8")


def stored_hex(formula, a, b, which):
    """The double the steps say a text was stored as (operand 0 or 1), or the answer's."""
    _, out = run(["--steps=json", formula, a, b])
    steps = json.loads(out)
    stored = steps["answer"] if which == "answer" else steps["operands"][which]["stored"]
    return stored["double"]["hex"] if stored and not stored["overflow"] else None


def significant_digits(text):
    digits = text.lower().split("e")[0].replace(".", "").replace("-", "").lstrip("0")
    return len(digits.rstrip("0")) or 1


generator = random.Random(20261225)
cases = []
for _ in range(150):
    formula = str(generator.randint(1, 7))
    a = repr(generator.uniform(-1, 1) * 10 ** generator.randint(-30, 30))
    b = repr(generator.uniform(-1, 1) * 10 ** generator.randint(-30, 30))
    cases.append((formula, a.replace(".", SEPARATOR), b.replace(".", SEPARATOR)))
cases.append(("1", "1,3407807929942596e154", "0"))
# Answers whose shortest text formulas-cli's reading, rounded step by step
# through extended precision, takes to a neighbouring double (found by a
# search over random operands; what is expected is still derived above).
for formula, a in [("6", "6,973972731013026e49"), ("7", "6,750639663889115e-5"), ("6", "7,843619859117954e90"),
                   ("2", "6,246359466134837e-35"), ("5", "2,091273766694154e-106"), ("1", "5,441990322159825e36")]:
    cases.append((formula, a, "0"))
cases.append(("4", "1,3", "1,3"))

batch = "".join("%s\t%s\t%s\n" % case for case in cases).encode()
status, out = run(["--batch", "--precise"], batch)
check(status == 0, "batch status %d" % status)
answers = out.splitlines()
check(len(answers) == len(cases), "%d answers for %d lines" % (len(answers), len(cases)))
longer = 0  # answers longer than repr's
for (formula, a, b), text in zip(cases, answers):
    where = "%s %s %s -> %s" % (formula, a, b, text)
    if text.startswith("error: "):
        continue
    check("." not in text and "+" not in text and "e" not in text, "%s: not in the answer field's style" % where)
    expected_hex = stored_hex(formula, a, b, "answer")
    value = float.fromhex(expected_hex)
    plain = text.replace(SEPARATOR, ".")
    check(float(plain) == value, "%s: reads as %r, the answer is %r" % (where, float(plain), value))
    check(significant_digits(plain) <= 17, "%s: more than 17 digits" % where)
    shortest = repr(value)
    if Decimal(plain) != Decimal(shortest):
        # Only when formulas-cli reads repr's text, and every text shorter
        # than its own, as another double.
        longer += 1
        for digits in range(significant_digits(shortest), significant_digits(plain)):
            fewer = ("%.*g" % (digits, value)) if digits > significant_digits(shortest) else shortest
            theirs = stored_hex("5", fewer.replace(".", SEPARATOR).replace("e+", "E"), "0", 0)
            check(theirs != expected_hex, "%s: %s, of %d digits, reads back too" % (where, fewer, digits))
    _, single = run(["--precise", formula, a, b])
    check(single.strip() == text, "%s: single mode says %r" % (where, single))
    check(stored_hex("5", text, "0", 0) == expected_hex, "%s: formulas-cli reads it back as another double" % where)

check(longer > 0, "no answer needed more digits than repr: the reading back is not tested")
print("--precise: %d answers, %d longer than repr's, %d failures" % (len(answers), longer, len(failures)))
sys.exit(1 if failures else 0)
