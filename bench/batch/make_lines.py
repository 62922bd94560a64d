"""Batch inputs for ./bench.sh batch, the same every time (fixed seed):
    make_lines.py typical N   formulas 1-7 on the short numbers people type
    make_lines.py long N      17-25 digit mantissas with exponents, all seven
                              formulas, and many lines that fail: results
                              out of range, texts that are not numbers
    make_lines.py failing N   every line fails: a text that is not a number
                              in A or in B (the other a long number), or a
                              result out of the double's range
"""
import random
import sys

kind, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(20261222)
TYPICAL = ["3", "2", "0.1", "1.5", "-2.5", "25", "123456789", "0.001", "-7", "1e10", "2.5e-7", "1.3", "100", "0.5"]
BAD = ["x", "", "1,5", "1 000", "--1", "1e5000", "abc", "1.2.3"]


def long_number():
    digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(17, 25)))
    point = rng.randint(1, len(digits) - 1)
    sign = rng.choice(["", "-"])
    return "%s%s.%se%d" % (sign, digits[:point], digits[point:], rng.randint(-320, 320))


out = sys.stdout
for _ in range(count):
    formula = rng.randint(1, 7)
    if kind == "typical":
        a, b = rng.choice(TYPICAL), rng.choice(TYPICAL)
    elif kind == "failing":
        a, b = long_number(), long_number()
        pick = rng.random()
        if pick < 0.4:
            a = rng.choice(BAD)
        elif pick < 0.8:
            b = rng.choice(BAD)
        else:
            a = "%s%se%d" % (rng.choice(["", "-"]), long_number().split("e")[0], rng.randint(160, 300))
    else:
        a = rng.choice(BAD) if rng.random() < 0.15 else long_number()
        b = rng.choice(BAD) if rng.random() < 0.15 else long_number()
    out.write("%d\t%s\t%s\n" % (formula, a, b))
