"""formulas-cli --steps=json where a calculation fails, and for texts that
are not UTF-8: the operands shown when B fails or the result overflows,
and output that stays valid UTF-8 and valid JSON whatever bytes A holds,
each byte outside a well-formed sequence becoming one U+FFFD (the table
below is written by hand).

    steps_json_edges_test.py FORMULAS_CLI [EMULATOR...]

With FORMULAS_ARGUMENTS_AS_TEXT=1 (the WebAssembly build under node, where a
program's arguments arrive as JavaScript strings, node having decoded them as
UTF-8 and replaced each ill-formed sequence), the texts that are not UTF-8
are left out: their bytes would never reach the program.
"""

import json
import os
import subprocess
import sys

CLI = [*sys.argv[2:], sys.argv[1]]
ARGUMENTS_AS_TEXT = os.environ.get("FORMULAS_ARGUMENTS_AS_TEXT") == "1"
failures = []
left_out = []


def is_utf8(raw):
    try:
        raw.decode("utf-8", errors="strict")
        return True
    except UnicodeDecodeError:
        return False


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def steps(formula, a, b):
    """The parsed JSON and the exit status; a and b are bytes."""
    done = subprocess.run([*CLI, b"--separator", b".", b"--steps=json", formula, a, b],
                          capture_output=True, timeout=120)
    try:
        text = done.stdout.decode("utf-8", errors="strict")
    except UnicodeDecodeError as error:
        check(False, "%r %r %r: output is not UTF-8 (%s)" % (formula, a, b, error))
        return None, done.returncode
    try:
        return json.loads(text), done.returncode
    except ValueError as error:
        check(False, "%r %r %r: output is not JSON (%s): %r" % (formula, a, b, error, text[:300]))
        return None, done.returncode


def check_stored(where, operand, value):
    check(operand["outcome"] == "value", "%s: outcome %r" % (where, operand["outcome"]))
    stored = operand["stored"]
    check(stored is not None and not stored["overflow"] and float.fromhex(stored["double"]["hex"]) == value,
          "%s: stored %r, expected %r" % (where, stored, value))


# B fails: both operands, A read and stored, B with its outcome and nothing
# stored; no operation, no answer, the failure at "read-b".
for b, outcome in ((b"y", "no-mantissa"), (b"2y", "unexpected-character"), (b"1e4999", "out-of-range")):
    result, status = steps(b"6", b"3", b)
    if result is None:
        continue
    where = "B = %r" % b
    check(status == 1, "%s: exit status %r" % (where, status))
    operands = result["operands"]
    check([o["name"] for o in operands] == ["A", "B"], "%s: operands %r" % (where, operands))
    if len(operands) == 2:
        check_stored(where + ", A", operands[0], 3.0)
        check(operands[1]["text"] == b.decode(), "%s: B's text %r" % (where, operands[1]["text"]))
        check(operands[1]["outcome"] == outcome, "%s: B's outcome %r" % (where, operands[1]["outcome"]))
        check(operands[1]["stored"] is None and operands[1]["extended"] is None, "%s: B stored %r" % (where, operands[1]))
    check(result["operations"] == [], "%s: operations %r" % (where, result["operations"]))
    check(result["answer"] is None and result["sentence"] is None, "%s: answer %r" % (where, result["answer"]))
    check(result["failure"] == {"stage": "read-b", "message": "'%s' is not a valid floating point value." % b.decode()},
          "%s: failure %r" % (where, result["failure"]))

# A fails: A alone.
result, status = steps(b"6", b"x", b"2")
if result is not None:
    check(status == 1 and [o["name"] for o in result["operands"]] == ["A"], "A fails: %r" % result["operands"])
    check(result["failure"]["stage"] == "read-a", "A fails: %r" % result["failure"])

# B read but too large for a double: B stored as an overflow.
result, status = steps(b"1", b"2", b"1e400")
if result is not None:
    b_operand = result["operands"][1] if len(result["operands"]) == 2 else {}
    check(b_operand.get("stored", {}) and b_operand["stored"]["overflow"] and b_operand["stored"]["error_ulps"] is None,
          "B = 1e400: B stored %r" % b_operand.get("stored"))
    check(result["failure"] == {"stage": "read-b", "message": "Floating point overflow."}, "B = 1e400: %r" % result["failure"])

# The result overflows: both operands stored, every operation (the cube of
# a sum has 13), the answer's rounding an overflow with no text.
result, status = steps(b"3", b"1e200", b"-1.5e200")
if result is not None:
    check(status == 1, "overflow: exit status %r" % status)
    operands = result["operands"]
    check(len(operands) == 2, "overflow: operands %r" % operands)
    if len(operands) == 2:
        check_stored("overflow, A", operands[0], 1e200)
        check_stored("overflow, B", operands[1], -1.5e200)
    check(len(result["operations"]) == 13, "overflow: %d operations" % len(result["operations"]))
    answer = result["answer"]
    check(answer is not None and answer["overflow"] and answer["text"] is None and answer["error_ulps"] is None,
          "overflow: answer %r" % answer)
    check(result["sentence"] is None, "overflow: sentence %r" % result["sentence"])
    check(result["failure"] == {"stage": "evaluate", "message": "Floating point overflow."},
          "overflow: failure %r" % result["failure"])

# Bytes that are not UTF-8 in A, and what the JSON's strings hold for them.
R = "\ufffd"
for raw, shown in (
        (b"\xc0\xae", R * 2),                    # "." in two bytes (overlong)
        (b"\xc1\xbf", R * 2),                    # overlong
        (b"\xe0\x80\xae", R * 3),                # "." in three bytes
        (b"\xe0\x9f\xbf", R * 3),                # U+07FF in three bytes
        (b"\xf0\x80\x80\xae", R * 4),            # "." in four bytes
        (b"\xf0\x8f\xbf\xbf", R * 4),            # U+FFFF in four bytes
        (b"\xed\xa0\x80", R * 3),                # a surrogate, U+D800
        (b"\xed\xbf\xbf", R * 3),                # U+DFFF
        (b"\xf4\x90\x80\x80", R * 4),            # U+110000, past the last code point
        (b"\xf5\x80\x80\x80", R * 4),            # a lead byte of no code point
        (b"\xff\xfe", R * 2),
        (b"\x80", R),                            # a continuation byte alone
        (b"1\xe2\x82", "1" + R * 2),             # a sequence cut short at the end
        (b"\xe2\x821", R * 2 + "1"),             # ... and by a digit
        (b"\xd0\x96\xd0", "\u0416" + R),         # Ж, then half of another
        (b"\xef\xbf\xbd", R),                    # U+FFFD itself, well formed
        (b"\xf4\x8f\xbf\xbf", "\U0010ffff"),     # the last code point, well formed
        (b"\xed\x9f\xbf", "\ud7ff"),             # just below the surrogates
        (b"\x7f\x01", "\x7f\x01"),               # control characters, escaped
):
    if ARGUMENTS_AS_TEXT and not is_utf8(raw):
        left_out.append(raw)
        continue
    result, status = steps(b"1", raw, b"2")
    if result is None:
        continue
    check(result["operands"][0]["text"] == shown, "A = %r: text %r, expected %r" % (raw, result["operands"][0]["text"], shown))
    check(result["failure"] == {"stage": "read-a", "message": "'%s' is not a valid floating point value." % shown},
          "A = %r: failure %r" % (raw, result["failure"]))

if left_out:
    print("left out, as their bytes cannot reach the program as arguments: %d texts that are not UTF-8" % len(left_out))
print("steps JSON edges: %d failures" % len(failures))
sys.exit(1 if failures else 0)
