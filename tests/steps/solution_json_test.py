"""formulas-cli --solution and --solution=json, read back: the JSON's lines
are the text's lines, each group's value ends its line, the answer is the
plain command's, the check's verdict matches its line, a failure is the
plain command's standard error, and the exit status is the plain
command's, for every formula on rows that pass, differ and fail.

    solution_json_test.py FORMULAS_CLI [EMULATOR...]
"""

import json
import subprocess
import sys

CLI = [*sys.argv[2:], sys.argv[1]]
NAMES = ["square-of-sum", "square-of-difference", "cube-of-sum", "cube-of-difference",
         "difference-of-squares", "sum-of-cubes", "difference-of-cubes"]
ROWS = [("3", "2"), ("1,5", "-2,5"), ("1,3", "1,3"), ("1,3", "-1,3"), ("1e150", "1e150"), ("1e200", "0"),
        ("x", "2"), ("2", "1.5"), ("123456789", "987654321"), ("0,1", "0,2")]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*arguments):
    done = subprocess.run([*CLI, "--separator", ",", *arguments], capture_output=True, timeout=120)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


for number, name in enumerate(NAMES, 1):
    for a, b in ROWS:
        case = f"{name} {a} {b}"
        plain_status, plain_out, plain_err = run(name, a, b)
        text_status, text, _ = run("--solution", name, a, b)
        json_status, out, _ = run("--solution=json", name, a, b)
        check(text_status == plain_status == json_status, f"{case}: exit statuses {plain_status} {text_status} {json_status}")
        view = json.loads(out)
        check(view["formula"]["number"] == number and view["formula"]["name"] == name, f"{case}: formula")
        check(view["separator"] == ",", f"{case}: separator")
        lines = [line["text"] for line in view["lines"]]
        check(lines == text.splitlines(), f"{case}: the JSON's lines are not the text's")
        check(lines[0] == view["formula"]["title"] + ":  " + view["formula"]["identity"], f"{case}: identity line")
        by_kind = {}
        for line in view["lines"]:
            by_kind.setdefault(line["kind"], []).append(line["text"])
        if plain_status == 0:
            answer = plain_out.strip()
            check(view["answer"] == answer and view["failure"] is None, f"{case}: answer {view['answer']} vs {answer}")
            check(by_kind["sum"][0].endswith(" = " + answer), f"{case}: the sum does not end in the answer")
            for group, line in zip(view["groups"], [l for l in view["lines"] if l["kind"] in ("group", "sum")]):
                check(line["text"].startswith(group["label"] + " = ") and line["text"].endswith(" = " + group["value"]),
                      f"{case}: group {group} on line {line['text']}")
            check(view["groups"][-1]["value"] == answer, f"{case}: the last group is not the answer")
            verdict = by_kind["check"][0]
            if view["check"]["equal"]:
                check(view["check"]["value"] == answer and verdict.endswith(", обе части равны."), f"{case}: {verdict}")
                check("explanation" not in by_kind, f"{case}: an explanation for equal sides")
            else:
                check(f" = {view['check']['value']}, а правая часть дала {answer}." in verdict, f"{case}: {verdict}")
                check("«Подробно»" in by_kind["explanation"][0], f"{case}: the explanation does not point to «Подробно»")
        else:
            failure = plain_err.strip().removeprefix("formulas-cli: ")  # the program's name before the message
            check(view["answer"] is None and view["check"] is None, f"{case}: an answer or a check on a failure")
            check(view["failure"] == failure and lines[-1] == failure, f"{case}: failure {view['failure']} vs {failure}")
            check(by_kind["failure"] == [failure], f"{case}: the failure line")

# Usage: --solution takes FORMULA A B and goes with none of the other modes.
for arguments in (["--solution"], ["--solution", "--steps", "1", "3", "2"], ["--solution", "--batch"],
                  ["--solution=xml", "1", "3", "2"], ["--sentence", "--solution", "1", "3", "2"]):
    status, _, err = run(*arguments)
    check(status == 2 and "usage:" in err, f"{arguments}: exit status {status}")

print(f"{len(failures)} failed" if failures else "all solution views read back")
sys.exit(1 if failures else 0)
