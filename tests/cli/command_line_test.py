#!/usr/bin/env python3
"""The real program on the command line with no display: every cell against the classical
matrix, every JSON answer parsed and checked for its shape, exit statuses and empty stdout."""
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

program, fixture, golden = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
failures = []


def run(*arguments, env=None):
    done = subprocess.run([program, *arguments], capture_output=True, timeout=60, env=env)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def check(condition, what):
    if not condition:
        failures.append(what)


def is_parameter(value):
    return (isinstance(value, dict) and set(value) == {"number", "name"}
            and isinstance(value["number"], int) and 1 <= value["number"] <= 39
            and isinstance(value["name"], str) and value["name"])


def is_principle(value):
    return (isinstance(value, dict) and set(value) == {"number", "name", "lines"}
            and isinstance(value["number"], int) and 1 <= value["number"] <= 40
            and isinstance(value["name"], str)
            and isinstance(value["lines"], list) and value["lines"]
            and all(isinstance(line, str) for line in value["lines"])
            and value["lines"][0].startswith(f"{value['number']}."))


def is_described_parameter(value):
    if not isinstance(value, dict):
        return False
    base = {key: value.get(key) for key in ("number", "name")}
    return (is_parameter(base) and set(value) == {"number", "name", "definition", "confusions", "phrasings"}
            and isinstance(value["definition"], str) and value["definition"]
            and all(is_parameter({key: c.get(key) for key in ("number", "name")})
                    and set(c) == {"number", "name", "explanation"} and isinstance(c["explanation"], str)
                    for c in value["confusions"])
            and value["phrasings"] and all(isinstance(p, str) and p for p in value["phrasings"]))


def is_principle_with_examples(value):
    if not isinstance(value, dict) or "examples" not in value:
        return False
    base = {key: item for key, item in value.items() if key != "examples"}
    return (is_principle(base) and isinstance(value["examples"], list) and len(value["examples"]) >= 3
            and all(isinstance(e, str) and e for e in value["examples"]))


def is_variants(value):
    return isinstance(value, list) and all(
        isinstance(v, dict) and set(v) == {"source", "readable", "principles", "added", "missing", "repeated", "text"}
        and v["source"] in ("english_copies", "table_1973") and isinstance(v["text"], str) and v["text"]
        and all(isinstance(n, int) and 1 <= n <= 40 for key in ("principles", "added", "missing", "repeated")
                for n in v[key])
        for v in value) and len(value) in (0, 2)


def check_reverse(answer, where):
    reverse = answer["reverse"]
    if answer["improving"] == answer["worsening"]:
        check(reverse is None, f"{where}: no reverse for a parameter against itself")
        return
    check(isinstance(reverse, dict)
          and set(reverse) == {"improving", "worsening", "cell", "principles", "note", "variants"}
          and reverse["improving"] == answer["worsening"] and reverse["worsening"] == answer["improving"]
          and all(set(p) == {"number", "name"} and p["name"] for p in reverse["principles"])
          and (reverse["note"] is None) == bool(reverse["principles"]) and is_variants(reverse["variants"]),
          f"{where}: reverse")


def check_cell(answer, where):
    check(set(answer) == {"improving", "worsening", "cell", "principles", "note", "variants", "reverse"},
          f"{where}: keys")
    check(is_parameter(answer["improving"]) and is_parameter(answer["worsening"]), f"{where}: parameters")
    check(isinstance(answer["cell"], str), f"{where}: cell")
    check(all(is_principle(p) for p in answer["principles"]), f"{where}: principles")
    check((answer["note"] is None) == bool(answer["principles"]), f"{where}: note")
    check(is_variants(answer["variants"]), f"{where}: variants")
    check_reverse(answer, where)


def check_rank(answer, where):
    check(set(answer) == {"pairs", "ranking"}, f"{where}: keys")
    for pair in answer["pairs"]:
        check(set(pair) == {"improving", "worsening", "principles"} and is_parameter(pair["improving"])
              and all(isinstance(n, int) for n in pair["principles"]), f"{where}: pair")
    for entry in answer["ranking"]:
        check(set(entry) == {"number", "name", "pair_count", "pair_total", "average_position"}
              and entry["pair_total"] == len(answer["pairs"])
              and isinstance(entry["average_position"], (int, float)), f"{where}: ranking")


check("DISPLAY" not in os.environ and "QT_QPA_PLATFORM" not in os.environ, "the test runs without a display")

# Every golden JSON answer parses and has its documented shape.
for path in sorted(golden.glob("*.json")):
    answer = json.loads(path.read_text(encoding="utf-8"))
    if path.name.startswith("cell-"):
        check_cell(answer, path.name)
    elif path.name.startswith("rank-"):
        check_rank(answer, path.name)
    elif path.name.startswith("params-describe-"):
        check(set(answer) == {"parameters"} and answer["parameters"]
              and all(is_described_parameter(p) for p in answer["parameters"]), path.name)
    elif path.name == "separation.json":
        check(set(answer) == {"title", "sections"} and answer["sections"]
              and all(set(s) == {"title", "paragraphs", "examples", "principles"} for s in answer["sections"])
              and sum(bool(s["principles"]) for s in answer["sections"]) == 4, path.name)
    elif path.name == "principle-all.json":
        check(set(answer) == {"principles"} and [p["number"] for p in answer["principles"]] == list(range(1, 41)),
              path.name)
    elif path.name.startswith("principle-examples-"):
        check(is_principle_with_examples(answer), path.name)
    elif path.name.startswith("params-"):
        check(set(answer) == {"parameters"} and all(is_parameter(p) for p in answer["parameters"]), path.name)
    else:
        check(is_principle(answer), path.name)

# Every cell of the matrix, as a whole process each.
matrix = [line.split("\t") for line in fixture.read_text().splitlines()]
cells = [(row, column) for row in range(1, 40) for column in range(1, 40)]


def answer_cell(pair):
    return pair, run("cell", str(pair[0]), str(pair[1]), "--format", "json")


non_empty = variant_cells = 0
with ThreadPoolExecutor(max_workers=6) as pool:
    for (row, column), (status, out, err) in pool.map(answer_cell, cells):
        where = f"cell {row} {column}"
        expected = [] if matrix[row - 1][column - 1] == "0" else [int(n) for n in matrix[row - 1][column - 1].split("-")]
        answer = json.loads(out)
        check_cell(answer, where)
        check(answer["improving"]["number"] == row and answer["worsening"]["number"] == column, f"{where}: pair")
        check([p["number"] for p in answer["principles"]] == expected, f"{where}: principles")
        reverse = matrix[column - 1][row - 1]
        if row != column:
            check(answer["reverse"]["cell"] == reverse, f"{where}: reverse cell")
        variant_cells += bool(answer["variants"])
        check(status == (0 if expected else 1) and err == "", f"{where}: status {status}")
        non_empty += bool(expected)
check(non_empty == 1248, f"{non_empty} non-empty cells")
check(variant_cells == 31, f"{variant_cells} cells with variant readings")

# Pairs from standard input rank as the same pairs given as arguments.
done = subprocess.run([program, "rank", "-"], input="1 3\n# a comment\n1:14\n\n1 27\n".encode(), capture_output=True,
                      timeout=60)
check(done.returncode == 0 and done.stdout.decode() == (golden / "rank-01-03-14-27.txt").read_text(encoding="utf-8"),
      f"rank - : {done.returncode} {done.stderr.decode()!r}")
done = subprocess.run([program, "rank", "-"], input=b"1 3\n1 x\n", capture_output=True, timeout=60)
check(done.returncode == 2 and done.stderr.decode().startswith("tarvosk: стандартный ввод, строка 2: "),
      f"rank - with a bad line: {done.returncode} {done.stderr.decode()!r}")

# A user's matrix: the classical one answers as the program's own, without the notes on other copies.
status, out, _ = run("cell", "14", "36", "--matrix", str(fixture), "--format", "json")
check(status == 0 and json.loads(out)["variants"] == [] and json.loads(out)["cell"] == "2-13-28", "--matrix")

# A principle's JSON lines are its text lines.
for number in range(1, 41):
    status, text, _ = run("principle", str(number))
    _, out, _ = run("principle", str(number), "--format", "json")
    check(status == 0 and json.loads(out)["lines"] == text.splitlines(), f"principle {number}")

status, out, _ = run("rank", "1:3", "1:14", "1:27", "14:1", "--format", "json")
check_rank(json.loads(out), "rank of four")

# Bad input through the real process: status 2, one line and the usage on stderr, stdout empty.
for arguments in (["foo"], ["--self-chek"], ["cell", "1", "40"], ["-platform"], ["--format", "yaml", "cell", "1", "3"], ["rank", "1-3"]):
    status, out, err = run(*arguments)
    check(status == 2 and out == "" and len(err.splitlines()) == 2 and err.splitlines()[1].startswith("Использование: "),
          f"bad input {arguments}: {status} {out!r} {err!r}")

# The toolkit's own options reach the toolkit: "-platform offscreen" alone opens the window
# with no display at all (still running when we stop it), and "-display" names the X display
# that is tried. A chosen style is the toolkit's to apply. A further window's option opens the
# window with that window over it.
for arguments in (["-platform", "offscreen"], ["-platform", "offscreen", "-reverse", "-style=windows"],
                  ["--reference", "-platform", "offscreen"], ["-platform", "offscreen", "--self-check"],
                  ["-platform", "offscreen", "--collection"]):
    window = subprocess.Popen([program, *arguments], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        window.wait(timeout=2)
        failures.append(f"{arguments}: the window ended at once with {window.returncode}")
    except subprocess.TimeoutExpired:
        window.terminate()
        window.wait()

# No display: exit status 1 (not an abort, no core), one line on stderr that says so and points
# to the commands, which work without one.
# Each row: arguments, environment, the display the message names.
for arguments, env, named in (([], {}, "DISPLAY не задан"), ([], {"DISPLAY": ":5999"}, "DISPLAY=:5999"),
                              (["-display", ":5998"], {}, "DISPLAY=:5998"),
                              ([], {"QT_QPA_PLATFORM": "wayland", "XDG_RUNTIME_DIR": "/nonexistent"}, "Wayland")):
    status, out, err = run(*arguments, env={**os.environ, **env})
    check(status == 1 and out == "" and len(err.splitlines()) == 1 and err.startswith("tarvosk: не удалось подключиться")
          and named in err and "tarvosk --help" in err,
          f"no display {arguments} {env}: {status} {out!r} {err!r}")

# The framebuffer platform without its framebuffer: the same exit, not an abort at the first window.
for platform, device in (("linuxfb", "/dev/fb0"), ("linuxfb:fb=/nonexistent/fb1", "/nonexistent/fb1")):
    if platform == "linuxfb" and os.access("/dev/fb0", os.R_OK | os.W_OK):
        continue
    status, out, err = run(env={**os.environ, "QT_QPA_PLATFORM": platform})
    check(status == 1 and out == "" and len(err.splitlines()) == 1 and "linuxfb: нет кадрового буфера " + device in err
          and err.startswith("tarvosk: не удалось подключиться"), f"{platform} without a framebuffer: {status} {out!r} {err!r}")

status, out, _ = run("--version")
check(status == 0 and out.startswith("tarvosk "), "--version")

for failure in failures[:40]:
    print("FAIL:", failure)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
