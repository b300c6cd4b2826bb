#!/bin/sh
# Whole-process figures of the command line: the CSV of a 20-variable table into /dev/null
# (time and peak resident memory), --grade of a class of 500 answers files, --proof of a
# 500-step proof, and --check of the 10,000-variable chain from standard input beside Debian's
# cadical solving a Tseitin CNF of the same chain; /bin/true for the cost of any process here.
#   bench-command-line.sh PROGRAM
set -eu
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
n = 10000
open(f"{work}/chain.txt", "w").write(
    "(" + "&".join(f"(p{i}->p{i+1})" for i in range(1, n)) + f")->(p1->p{n})\n")
# The same chain as CNF: a variable for each implication and conjunction, the whole negated.
clauses, top = [], n
def fresh():
    global top
    top += 1
    return top
def imp(a, b):
    x = fresh(); clauses.extend([[x, a], [x, -b], [-x, -a, b]]); return x
def conj(a, b):
    x = fresh(); clauses.extend([[-x, a], [-x, b], [x, -a, -b]]); return x
acc = imp(1, 2)
for i in range(2, n):
    acc = conj(acc, imp(i, i + 1))
clauses.append([-imp(acc, imp(1, n))])
with open(f"{work}/chain.cnf", "w") as f:
    f.write(f"p cnf {top} {len(clauses)}\n")
    f.writelines(" ".join(map(str, c)) + " 0\n" for c in clauses)
# A class: a 20-exercise sheet of four letters and 500 answers files, each with a few cells wrong.
import json, random
random = random.Random(5)  # the same class every run
forms = ["(A -> B) & (C | ~D)", "~(A & B) <-> (~C | ~D)", "(A | B) & (C -> D) & ~A", "A xor (B -> (C & D))"]
lines = ["title: class"]
for k in range(20):
    lines.append(f"{k+1} table: {forms[k % 4]}")
open(f"{work}/class.sheet", "w").write("\n".join(lines) + "\n")
def value(f, env):
    # Python's own operators on booleans, with the formula's precedence kept by parentheses.
    py = f.replace("~A", "(not A)").replace("~C", "(not C)").replace("~D", "(not D)").replace("~(A & B)", "(not (A & B))")
    return bool(eval(py.replace("<->", "==").replace("->", "<=").replace("xor", "!="), {}, env))
for s in range(500):
    answers = []
    for k in range(20):
        f = forms[k % 4]
        rows = []
        for r in range(16):
            env = {v: bool((15 - r) >> (3 - i) & 1) for i, v in enumerate("ABCD")}
            cell = value(f, env)
            if random.random() < 0.1: cell = not cell
            rows.append(["T" if env[v] else "F" for v in "ABCD"] + ["T" if cell else "F"])
        answers.append({"id": str(k + 1), "columns": ["A", "B", "C", "D", f], "rows": rows, "verdict": "contingent"})
    json.dump({"sheet": "class.sheet", "answers": answers}, open(f"{work}/s{s}.answers", "w"))
# The proof of proof_bench: 100 premises of a chain of conditionals, 99 steps of ->E along it,
# 99 of &I, 201 in 67 subproofs discharged by ->I, the conclusion; one step in 20 of ->E and &I
# written wrong.
A = lambda i: f"A{i}"
header, body, chain = "proof: A1", ["A1 :PR"], {1: 1}
for i in range(1, 100):
    header += f", A{i} -> A{i + 1}"
    body.append(f"A{i} -> A{i + 1} :PR")
def add(line):
    body.append(line)
    return len(body)
for i in range(1, 100):
    chain[i + 1] = add(f"A{i + 1}" + (" :&E " if i % 20 == 0 else " :->E ") + f"{i + 1},{chain[i]}")
for i in range(1, 100):
    add(f"(A{i} & {f'A{i + 50}0' if i % 20 == 10 else f'A{i + 1}'}) :&I {chain[i]},{chain[i + 1]}")
for k in range(1, 68):
    opened = add(f"| B{k} :AS")
    add(f"| A{k} :R {chain[k]}")
    add(f"B{k} -> A{k} :->I {opened}-{opened + 1}")
add(f"A100 :R {chain[100]}")
open(f"{work}/long.proof", "w").write(header + " |- A100\n" + "\n".join(body) + "\n")
vs = [f"x{i}" for i in range(1, 21)]
open(f"{work}/twenty.txt", "w").write(
    "((" + "&".join(f"({vs[i]}->{vs[i+1]})" for i in range(19)) + ")V~x1)<->(x20|x3)\n")
PY

best() {  # the fastest of 15 runs, in milliseconds
    python3 - "$@" <<'PY'
import subprocess, sys, time
cmd, stdin = sys.argv[1:-1], sys.argv[-1]
runs = []
for _ in range(15):
    with open(stdin) as f:
        t = time.perf_counter(); subprocess.run(cmd, stdin=f, stdout=subprocess.DEVNULL); runs.append(time.perf_counter() - t)
runs.sort()
print(f"best {runs[0]*1000:.1f} ms, median {runs[len(runs)//2]*1000:.1f} ms")
PY
}

echo "--table of 20 variables (42 connectives) as CSV into /dev/null:"
/usr/bin/time -f "  %e s elapsed, %M KiB peak resident" "$program" --table "$(cat "$work/twenty.txt")" --format csv >/dev/null
echo "--grade of 500 answers files against a 20-exercise sheet, as CSV into /dev/null:"
echo "  $(best "$program" --grade "$work/class.sheet" $(ls "$work"/s*.answers) --format csv /dev/null)"
echo "--proof of a 500-step proof with 10 steps wrong:"
echo "  $(best "$program" --proof "$work/long.proof" /dev/null)"
echo "/bin/true, the cost of starting any process here:"
echo "  $(best /bin/true /dev/null)"
echo "--check of the 10,000-variable chain from standard input:"
echo "  logic-tester: $(best "$program" --check - "$work/chain.txt")"
if command -v cadical >/dev/null; then
    echo "  cadical on its Tseitin CNF: $(best cadical -q "$work/chain.cnf" /dev/null)"
fi
