"""Every output of formulas-cli under locales whose decimal point is ",",
a non-ASCII character (U+066B) and ".": each must be what the "C" locale
gives with that separator passed by --separator, byte for byte, so that no
output follows the C library's numeric locale except through the one
separator the program chose; --steps=json must parse as JSON.

    locale_outputs_test.py LOCALE_DIR FORMULAS_CLI [EMULATOR...]
"""

import json
import os
import subprocess
import sys

LOCALE_DIR = sys.argv[1]
CLI = [*sys.argv[3:], sys.argv[2]]
failures = []

# Each locale with the decimal point its data gives (hand-checked against
# glibc's locale sources).
LOCALES = [("ru_RU.UTF-8", ","), ("de_DE.UTF-8", ","), ("ps_AF.UTF-8", "\u066b"), ("C", ".")]


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(locale, arguments, stdin=b""):
    environment = {"LOCPATH": LOCALE_DIR, "LC_ALL": locale, "PATH": "/usr/bin:/bin"}
    # The sanitizers' settings (the suite's leak suppressions) go through.
    environment.update({k: v for k, v in os.environ.items() if k.endswith("SAN_OPTIONS")})
    done = subprocess.run([*CLI, *arguments], input=stdin, capture_output=True, env=environment, timeout=120)
    return done.returncode, done.stdout, done.stderr


def invocations(s):
    """What is run, with the separator s in the operands."""
    return [
        (["4", "1" + s + "3", "1" + s + "3"], b""),
        (["--sentence", "7", "3", "2" + s + "5"], b""),
        (["--steps", "4", "1" + s + "3", "1" + s + "3"], b""),
        (["--steps", "1", "1e126", "0"], b""),
        (["--steps", "3", "12345678901234567890123", "-1" + s + "5E-3"], b""),
        (["--steps", "1", "1" + s + "79769313486232E308", "0"], b""),
        (["--steps", "6", "x", "2"], b""),
        (["--steps=json", "4", "1" + s + "3", "1" + s + "3"], b""),
        (["--steps=json", "5", "0" + s + "1", "1e-300"], b""),
        (["--steps=json", "2", "1e200", "1e200"], b""),
        (["1", "x", "2"], b""),
        (["1", "1e200", "0"], b""),
        (["--batch"], ("7\t3\t2\n1\t0" + s + "5\t0\n1\tx\t2\n3\t1e200\t1e200\n9\t1\t2\n").encode()),
        (["--bogus"], b""),
        (["--help"], b""),
        (["--version"], b""),
    ]


for locale, separator in LOCALES:
    for arguments, stdin in invocations(separator):
        where = "%s %r" % (locale, arguments)
        got = run(locale, arguments, stdin)
        expected = run("C", ["--separator", separator, *arguments], stdin)
        check(got == expected, "%s: %r, in the C locale with --separator %r: %r" % (where, got, separator, expected))
        if arguments[0] == "--steps=json":
            try:
                steps = json.loads(got[1].decode("utf-8"))
            except ValueError as error:
                check(False, "%s: not JSON: %s" % (where, error))
                continue
            check(steps["separator"] == separator, "%s: separator %r" % (where, steps["separator"]))
            hexes = [o["stored"]["double"]["hex"] for o in steps["operands"] if o["stored"]]
            check(all("," not in h for h in hexes), "%s: hexadecimal forms %r" % (where, hexes))
        if arguments[0] == "--steps":
            text = got[1].decode("utf-8")
            check("0x1.4cccccccccccdp+0" in text or "1e126" in arguments[2] or "x" in arguments or
                  "E308" in arguments[2] or "E-3" in arguments[3], "%s: no 0x1.4cccccccccccdp+0 in %r" % (where, text))

print("outputs in every locale: %d failures" % len(failures))
sys.exit(1 if failures else 0)
