"""formulas-cli --steps=json, parsed back and checked against Python's own
exact arithmetic (fractions): every operation's exact result, its rounding
to 64 bits (nearest, ties to even) and the error in units in the last
place; every double stored, its exact decimal and its hexadecimal form; the
answer text against formulas-cli's own; failures by stage.

    steps_json_test.py FORMULAS_CLI [EMULATOR...]

(EMULATOR: what runs a cross-built formulas-cli, as qemu-aarch64.) With
FORMULAS_ARGUMENTS_AS_TEXT=1 (the WebAssembly build under node, whose
arguments arrive already decoded as UTF-8) the text that is not UTF-8 is
left out.
"""

import json
import os
import subprocess
import sys
from fractions import Fraction

CLI = [*sys.argv[2:], sys.argv[1]]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*arguments):
    done = subprocess.run([*CLI, *arguments], capture_output=True, timeout=120)
    return done.returncode, done.stdout


def from_hex(text):
    """An extended value's hexadecimal form, "-0xa.666p-3", exactly."""
    negative = text.startswith("-")
    text = text.lstrip("-")
    assert text.startswith("0x"), text
    mantissa, exponent = text[2:].split("p")
    whole, _, fraction = mantissa.partition(".")
    value = Fraction(int(whole + fraction, 16), 16 ** len(fraction)) * Fraction(2) ** int(exponent)
    return -value if negative else value


def from_decimal(text):
    return Fraction(text.replace("E", "e"))


def nearest_extended(exact):
    """exact rounded to a 64-bit significand, nearest, ties to even (no
    value here is near the ends of the extended range)."""
    if exact == 0:
        return Fraction(0)
    sign = -1 if exact < 0 else 1
    magnitude = abs(exact)
    exponent = magnitude.numerator.bit_length() - magnitude.denominator.bit_length()
    while Fraction(2) ** exponent > magnitude:
        exponent -= 1
    while Fraction(2) ** (exponent + 1) <= magnitude:
        exponent += 1
    unit = Fraction(2) ** (exponent - 63)
    units, rest = divmod(magnitude, unit)
    if rest > unit / 2 or (rest == unit / 2 and units % 2 == 1):
        units += 1
    return sign * units * unit, unit


def check_operation(where, operation):
    left, right = from_hex(operation["left"]["hex"]), from_hex(operation["right"]["hex"])
    symbol = operation["operator"]
    exact = left + right if symbol == "+" else left - right if symbol == "-" else left * right if symbol == "*" \
        else left / right
    rounded = from_hex(operation["rounded"]["hex"])
    if operation["overflow"]:
        return
    if exact == 0:
        check(rounded == 0, "%s: %s gives %s, expected 0" % (where, operation["expression"], rounded))
        return
    expected, unit = nearest_extended(exact)
    check(rounded == expected, "%s: %s rounded to %s, expected %s" % (where, operation["expression"], rounded, expected))
    error = float((rounded - exact) / unit)
    check(abs(operation["error_ulps"] - error) <= 1e-9 * max(1, abs(error)),
          "%s: %s error %r ulps, expected %r" % (where, operation["expression"], operation["error_ulps"], error))
    if operation["exact_is_whole"]:
        check(from_decimal(operation["exact"]) == exact,
              "%s: %s exact %s is not %s" % (where, operation["expression"], operation["exact"], exact))


def check_stored(where, stored):
    if stored["overflow"]:
        check(stored["error_ulps"] is None, "%s: an overflow has no error" % where)
        return
    double = Fraction(float.fromhex(stored["double"]["hex"]))
    check(from_decimal(stored["double"]["decimal"]) == double,
          "%s: the double's decimal %s is not exact" % (where, stored["double"]["decimal"]))
    check(float(from_hex(stored["extended"]["hex"])) == float(double),
          "%s: %s does not round to %s" % (where, stored["extended"]["hex"], stored["double"]["hex"]))


CASES = [
    # formula, A, B, separator
    ("4", "1.3", "1.3", ","),
    ("1", "1e126", "0", "."),
    ("1", "1.79769313486232E308", "0", "."),
    ("7", "3", "2", "."),
    ("6", "x", "2", "."),
    ("3", "12345678901234567890123", "-1.5E-3", "."),
    ("5", "0.1", "1e-300", "."),
    ("2", "1e200", "1e200", "."),
]

for formula, a, b, separator in CASES:
    where = "%s %s %s" % (formula, a, b)
    status, out = run("--separator", separator, "--steps=json", formula, a, b)
    try:
        steps = json.loads(out.decode("utf-8"))
    except ValueError as error:
        check(False, "%s: not JSON: %s" % (where, error))
        continue
    answer_status, answer = run("--separator", separator, formula, a, b)
    check(status == answer_status, "%s: exit status %d, the single answer's %d" % (where, status, answer_status))
    check(steps["formula"]["number"] == int(formula), "%s: formula %r" % (where, steps["formula"]))
    # The name is the one formulas-cli takes as FORMULA for the same formula.
    _, by_name = run("--separator", separator, "--steps=json", steps["formula"]["name"], a, b)
    check(by_name == out, "%s: the name %r is not formula %s" % (where, steps["formula"]["name"], formula))
    check(steps["separator"] == separator, "%s: separator %r" % (where, steps["separator"]))
    check(steps["operands"][0]["text"] == a, "%s: A's text %r" % (where, steps["operands"][0]["text"]))
    for operand in steps["operands"]:
        for step in operand["digit_steps"]:
            check_operation(where + " " + operand["name"], step["times_ten"])
            if step["plus_digit"]:
                check_operation(where + " " + operand["name"], step["plus_digit"])
        for step in operand["power_steps"]:
            check_operation(where + " " + operand["name"], step["operation"])
        if operand["stored"]:
            check_stored(where + " " + operand["name"], operand["stored"])
    for number, operation in enumerate(steps["operations"], 1):
        check(operation["step"] == number, "%s: step %r numbered %r" % (where, number, operation["step"]))
        check_operation(where, operation)
    if status == 0:
        check(steps["failure"] is None, "%s: failure %r" % (where, steps["failure"]))
        check(steps["answer"]["text"] == answer.decode("utf-8").strip(),
              "%s: answer %r, formulas-cli says %r" % (where, steps["answer"]["text"], answer))
        check_stored(where + " answer", steps["answer"])
    else:
        check(steps["failure"] is not None and steps["failure"]["stage"] in ("read-a", "read-b", "evaluate"),
              "%s: failure %r" % (where, steps["failure"]))

# The examples' own facts.
status, out = run("--separator", ".", "--steps=json", "4", "1.3", "1.3")
steps = json.loads(out)
check(steps["answer"]["double"]["hex"] == "-0x1p-62", "1.3: the cube of a difference is %r" % steps["answer"]["double"])
status, out = run("--separator", ".", "--steps=json", "1", "1e126", "0")
a = json.loads(out)["operands"][0]["stored"]
check(a["error_ulps"] == 0.5 and a["double"]["hex"] != float("1e126").hex(),
      "1e126: a tie rounded to even, away from the nearest double: %r" % a)
status, out = run("--separator", ".", "--steps=json", "1", "1.79769313486232E308", "0")
steps = json.loads(out)
check(steps["failure"] == {"stage": "read-a", "message": "Floating point overflow."}, "overflow: %r" % steps["failure"])
# A text that is not UTF-8 stays valid JSON.
if os.environ.get("FORMULAS_ARGUMENTS_AS_TEXT") == "1":
    print("left out, as its byte cannot reach the program as an argument: a text that is not UTF-8")
else:
    status, out = run("--separator", ".", "--steps=json", "1", "\udcff1", "2")
    check(json.loads(out)["operands"][0]["text"] == "\ufffd1", "a byte that is not UTF-8: %r" % out[:200])

print("steps JSON: %d failures" % len(failures))
sys.exit(1 if failures else 0)
