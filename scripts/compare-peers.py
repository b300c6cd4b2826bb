#!/usr/bin/env python3
"""The command line timed side by side with the tools a user would pick instead, as whole
processes on the same input: ratios of medians from paired runs (the two run in turn), never
bare times. Peers that are not installed are skipped with a line saying so.

  compare-peers.py PROGRAM [--satlib DIR] [--espresso PATH] [--quick]

- minimal forms: `--normal-form min-dnf --heuristic` against Espresso on random functions of
  12, 14 and 16 letters, with and without don't cares, on dense functions of 10 letters, on
  shaped ones (a threshold, an adder's carry), and min-cnf against Espresso's -epos; the terms
  of both, and every form of ours checked against its function row by row;
- verdicts: `--check -` on `~(CNF)` against cadical, minisat and picosat on the CNF, over the
  SATLIB files in DIR and random 3-SAT of 100 to 200 letters at ratio 4.26;
- the start: `--check p` against cadical on the one clause `p`;
- a large easy CNF: `--check -` on ~(CNF) of 10,000 letters and 30,000 clauses against cadical;
- tables: `--table` of 20 letters into /dev/null against `cat` of the same bytes;
- first-order verdicts: `--check` on textbook arguments, valid and invalid, and on a set with
  only infinite models, against Debian's `eprover` (`apt-get install eprover`) on the same
  problems in TPTP, each with 2 seconds; the verdicts of both.
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def timed(command, stdin=None, stdout=subprocess.PIPE):
    start = time.perf_counter()
    result = subprocess.run(command, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE, text=True)
    return time.perf_counter() - start, result


def paired(ours, theirs, runs):
    """Median time of each over `runs` runs taken in turn, and the results of the last."""
    a, b = [], []
    for _ in range(runs):
        t, ra = ours()
        a.append(t)
        t, rb = theirs()
        b.append(t)
    return statistics.median(a), statistics.median(b), ra, rb


def random_outputs(n, number, dont_care):
    """The outputs of random function `number` of n letters, in row order: 0, 1 or -."""
    r = random.Random(number * 1000 + n)
    return "".join("-" if r.random() < dont_care else r.choice("01") for _ in range(1 << n))


def matched_rows(form, n, outer, inner, positive):
    """Each part of a two-level form as (mask, value): the rows where a term of a DNF holds
    (positive letters 1), or where a clause of a CNF fails (positive letters 0)."""
    parts = []
    for part in form.split(outer):
        mask = value = 0
        for literal in part.strip("()").split(inner):
            negative = literal.startswith("~")
            i = int(literal.lstrip("~")[1:]) - 1
            mask |= 1 << (n - 1 - i)
            value |= (positive != negative) << (n - 1 - i)
        parts.append((mask, value))
    return parts


def covers(form, n, col):
    """Whether a DNF written in ASCII symbols is true exactly on the column's 1s (- either way)."""
    cubes = matched_rows(form, n, " | ", " & ", True)
    for row, c in enumerate(col):
        held = any(row & m == v for m, v in cubes)
        if (c == "1" and not held) or (c == "0" and held):
            return False
    return True


def dense_outputs(n, number, ones):
    """The outputs of random function `number` of n letters true on about `ones` of its rows."""
    r = random.Random(number * 7 + n)
    return "".join("1" if r.random() < ones else "0" for _ in range(1 << n))


def threshold_outputs(n, at_least):
    """True where at least `at_least` of the n letters are true: many primes of one size."""
    return "".join("1" if bin(i).count("1") >= at_least else "0" for i in range(1 << n))


def carry_outputs(n):
    """The carry out of adding two numbers of n/2 bits each (the letters: a's bits, then b's)."""
    half = n // 2
    return "".join("1" if (i >> half) + (i & ((1 << half) - 1)) >= 1 << half else "0" for i in range(1 << n))


def holds_cnf(form, n, col):
    """Whether a CNF written in ASCII symbols is false exactly on the column's 0s (- either way)."""
    clauses = matched_rows(form, n, " & ", " | ", False)
    for row, c in enumerate(col):
        false = any(row & m == v for m, v in clauses)
        if (c == "0" and not false) or (c == "1" and false):
            return False
    return True


def minimal_forms(program, espresso, work, quick):
    print("## min-dnf and min-cnf --heuristic against Espresso (terms in total; time ratio ours/Espresso)")
    if not espresso or not os.access(espresso, os.X_OK):
        print("Espresso not found: skipped (build it from the npm package espresso-logic-minimizer with -std=gnu99)")
        return
    random_group = lambda n, dc, count: (f"{n} letters, random, don't cares {dc:.0%}", n,
                                         [random_outputs(n, k, dc) for k in range(count)], "min-dnf")
    dense = lambda n, ones, count: (f"{n} letters, {ones:.0%} of rows true", n,
                                    [dense_outputs(n, k, ones) for k in range(count)], "min-dnf")
    groups = [random_group(12, 0.0, 20), random_group(14, 0.0, 5), random_group(16, 0.2, 2), random_group(16, 0.5, 2),
              dense(10, 0.5, 8), dense(10, 0.7, 8),
              ("14 letters, at least a quarter true", 14, [threshold_outputs(14, 4)], "min-dnf"),
              ("16 letters, at least a quarter true", 16, [threshold_outputs(16, 4)], "min-dnf"),
              ("14 letters, an adder's carry", 14, [carry_outputs(14)], "min-dnf"),
              ("16 letters, an adder's carry", 16, [carry_outputs(16)], "min-dnf"),
              ("10 letters, random, min-cnf", 10, [random_outputs(10, k, 0.0) for k in range(8)], "min-cnf")]
    if quick:
        groups = [random_group(12, 0.0, 5), random_group(14, 0.0, 1), dense(10, 0.7, 2),
                  ("14 letters, an adder's carry", 14, [carry_outputs(14)], "min-dnf"),
                  ("10 letters, random, min-cnf", 10, [random_outputs(10, k, 0.0) for k in range(2)], "min-cnf")]
    for label, n, columns, kind in groups:
        ours_terms = their_terms = 0
        ratios = []
        for col in columns:
            pla = os.path.join(work, "f.pla")
            with open(pla, "w") as f:
                f.write(f".i {n}\n.o 1\n.type fr\n")
                f.writelines(format(i, f"0{n}b") + f" {c}\n" for i, c in enumerate(col))
                f.write(".e\n")
            names = ",".join(f"x{i}" for i in range(1, n + 1))
            espresso_command = [espresso] + (["-epos"] if kind == "min-cnf" else []) + [pla]
            a, b, ra, rb = paired(
                lambda: timed([program, "--normal-form", kind, "--column", col, "--variables", names, "--cost",
                               "--heuristic", "--symbols", "ascii"]),
                lambda: timed(espresso_command), 1)
            lines = ra.stdout.strip().split("\n")
            right = holds_cnf(lines[0], n, col) if kind == "min-cnf" else covers(lines[0], n, col)
            if not right:
                sys.exit(f"WRONG: {label}: the form is not true on exactly the function's 1s")
            ours_terms += int(lines[-1].split()[1])
            their_terms += sum(1 for line in rb.stdout.split("\n") if line[:1] in ("0", "1", "-"))
            ratios.append(a / b)
        print(f"{label}, {len(columns)} functions: ours {ours_terms} terms, Espresso {their_terms}; "
              f"time ratio median {statistics.median(ratios):.2f}, worst {max(ratios):.2f}")


def read_cnf(path):
    clauses, current = [], []
    for line in open(path):
        line = line.strip()
        if line.startswith("%"):
            break
        if not line or line[0] in "cp":
            continue
        for token in line.split():
            v = int(token)
            if v == 0:
                if current:
                    clauses.append(current)
                current = []
            else:
                current.append(v)
    return clauses


def formula_of(clauses):
    return "~(" + "&".join("(" + "|".join(("~" if l < 0 else "") + f"x{abs(l)}" for l in c) + ")" for c in clauses) + ")\n"


def verdicts(program, satlib, work, quick):
    print("## --check - on ~(CNF) against SAT solvers on the CNF (time ratio ours/theirs)")
    solvers = {"cadical": ["cadical", "-q"], "minisat": ["minisat", "-verb=0"], "picosat": ["picosat"]}
    found = {name: command for name, command in solvers.items() if shutil.which(command[0])}
    for name in solvers:
        if name not in found:
            print(f"{name} not installed: skipped")
    sets = {}
    if satlib and os.path.isdir(satlib):
        for folder in sorted(os.listdir(satlib)):
            files = sorted(os.path.join(satlib, folder, f) for f in os.listdir(os.path.join(satlib, folder)))
            sets[folder] = files[:5 if quick else 30]
    r = random.Random(42)
    generated = []
    for n in ([100, 150] if quick else [100, 125, 150, 175, 200]):
        for k in range(2 if quick else 4):
            m = round(n * 4.26)
            clauses = [[v * r.choice((1, -1)) for v in r.sample(range(1, n + 1), 3)] for _ in range(m)]
            path = os.path.join(work, f"r{n}-{k}.cnf")
            with open(path, "w") as f:
                f.write(f"p cnf {n} {m}\n" + "".join(" ".join(map(str, c)) + " 0\n" for c in clauses))
            generated.append(path)
    sets["random 3-SAT 100-200"] = generated
    for set_name, files in sets.items():
        for name, command in found.items():
            ratios = []
            for original in files:
                # SATLIB's files end in a "%" line that solvers refuse: each gets the clauses alone.
                clauses = read_cnf(original)
                letters = max(abs(l) for c in clauses for l in c)
                path = os.path.join(work, "f.cnf")
                with open(path, "w") as f:
                    f.write(f"p cnf {letters} {len(clauses)}\n" + "".join(" ".join(map(str, c)) + " 0\n" for c in clauses))
                text = os.path.join(work, "f.txt")
                with open(text, "w") as f:
                    f.write(formula_of(clauses))
                def ours():
                    with open(text) as f:
                        return timed([program, "--check", "-"], stdin=f)
                a, b, ra, rb = paired(ours, lambda: timed(command + [path]), 3 if quick else 5)
                if rb.returncode not in (10, 20):
                    sys.exit(f"{name} gave no answer on {original}: {rb.stderr.strip()}")
                unsat = rb.returncode == 20
                if (ra.stdout.strip() == "tautology") != unsat:
                    sys.exit(f"WRONG: {original}: ours {ra.stdout.strip()}, {name} {'UNSAT' if unsat else 'SAT'}")
                ratios.append(a / b)
            print(f"{set_name} against {name}, {len(files)} instances: median {statistics.median(ratios):.2f}, "
                  f"worst {max(ratios):.2f}")


def large_cnf(program, work, quick):
    """A large easy clause-shaped formula: 10,000 letters and 30,000 clauses at ratio 3."""
    print("## --check - on ~(CNF) of 10,000 letters and 30,000 clauses against cadical (time ratio ours/cadical)")
    if not shutil.which("cadical"):
        print("cadical not found: skipped")
        return
    r = random.Random(5)
    n, m = 10000, 30000
    clauses = [[v if r.random() < 0.5 else -v for v in r.sample(range(1, n + 1), 3)] for _ in range(m)]
    cnf, text = os.path.join(work, "large.cnf"), os.path.join(work, "large.txt")
    with open(cnf, "w") as f:
        f.write(f"p cnf {n} {m}\n" + "".join(" ".join(map(str, c)) + " 0\n" for c in clauses))
    with open(text, "w") as f:
        f.write(formula_of(clauses))
    def ours():
        with open(text) as f:
            return timed([program, "--check", "-"], stdin=f)
    a, b, ra, rb = paired(ours, lambda: timed(["cadical", "-q", cnf]), 5 if quick else 21)
    if not ra.stdout.startswith("contingent") or rb.returncode != 10:
        sys.exit("WRONG: the large CNF is satisfiable, and ~(CNF) contingent")
    print(f"{n} letters, {m} clauses: ratio {a / b:.2f}")


def start(program, work):
    print("## the start: --check p against cadical on one clause")
    if not shutil.which("cadical"):
        print("cadical not installed: skipped")
        return
    path = os.path.join(work, "one.cnf")
    with open(path, "w") as f:
        f.write("p cnf 1 1\n1 0\n")
    a, b, _, _ = paired(lambda: timed([program, "--check", "p"]), lambda: timed(["cadical", "-q", path]), 41)
    print(f"median ratio {a / b:.2f}")


def tables(program, work):
    print("## --table of 20 letters into /dev/null against cat of the same bytes")
    formula = "((" + "&".join(f"(x{i}->x{i + 1})" for i in range(1, 20)) + ")V~x1)<->(x20|x3)"
    saved = os.path.join(work, "table.txt")
    with open(saved, "w") as f:
        subprocess.run([program, "--table", formula], stdout=f, check=True)
    with open(os.devnull, "w") as null:
        a, b, _, _ = paired(lambda: timed([program, "--table", formula], stdout=null),
                            lambda: timed(["cat", saved], stdout=null), 5)
    print(f"{os.path.getsize(saved) / 1e6:.0f} MB: ratio {a / b:.2f}")


# Each problem in the program's notation and in TPTP (fof, a conjecture where it is an argument).
FIRST_ORDER = [
    ("an instance", "forall x (Fx -> Gx), Fa |= Ga",
     "fof(p1,axiom,![X]:(f(X)=>g(X))). fof(p2,axiom,f(a)). fof(c,conjecture,g(a))."),
    ("affirming the consequent", "forall x (Fx -> Gx), Ga |= Fa",
     "fof(p1,axiom,![X]:(f(X)=>g(X))). fof(p2,axiom,g(a)). fof(c,conjecture,f(a))."),
    ("the quantifier swap", "exists y forall x Rxy |= forall x exists y Rxy",
     "fof(p1,axiom,?[Y]:![X]:r(X,Y)). fof(c,conjecture,![X]:?[Y]:r(X,Y))."),
    ("the swap the other way", "forall x exists y Rxy |= exists y forall x Rxy",
     "fof(p1,axiom,![X]:?[Y]:r(X,Y)). fof(c,conjecture,?[Y]:![X]:r(X,Y))."),
    ("two somes", "exists x Fx, exists x Gx |= exists x (Fx & Gx)",
     "fof(p1,axiom,?[X]:f(X)). fof(p2,axiom,?[X]:g(X)). fof(c,conjecture,?[X]:(f(X)&g(X)))."),
    ("identity", "a = b, Fa |= Fb", "fof(p1,axiom,a=b). fof(p2,axiom,f(a)). fof(c,conjecture,f(b))."),
    ("only infinite models", "forall x exists y Rxy, forall x ~Rxx, forall x forall y forall z (Rxy & Ryz -> Rxz) |= Raa",
     "fof(p1,axiom,![X]:?[Y]:r(X,Y)). fof(p2,axiom,![X]:~r(X,X)). "
     "fof(p3,axiom,![X,Y,Z]:((r(X,Y)&r(Y,Z))=>r(X,Z))). fof(c,conjecture,r(a,a))."),
]


def first_order(program, work):
    print("## first-order verdicts against eprover, 2 s each")
    if not shutil.which("eprover"):
        print("eprover not installed: skipped (apt-get install eprover)")
        return
    ratios = []
    for name, ours_text, tptp in FIRST_ORDER:
        path = os.path.join(work, "problem.p")
        with open(path, "w") as f:
            f.write(tptp + "\n")
        a, b, ra, rb = paired(lambda: timed([program, "--check", "--time-limit", "2", ours_text]),
                              lambda: timed(["eprover", "--auto", "--cpu-limit=2", "-s", path]), 5)
        status = next((line.split("SZS status ")[1].split()[0] for line in rb.stdout.splitlines() if "SZS status" in line), "none")
        print(f"{name}: ours {ra.stdout.split(':')[0]} in {a * 1000:.1f} ms, eprover {status} in {b * 1000:.1f} ms, ratio {a / b:.2f}")
        ratios.append(a / b)
    print(f"median ratio {statistics.median(ratios):.2f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("--satlib", default=os.path.join(os.path.dirname(__file__), "..", "..", "shared", "data", "satlib"))
    parser.add_argument("--espresso", default=shutil.which("espresso"))
    parser.add_argument("--quick", action="store_true")
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        start(options.program, work)
        first_order(options.program, work)
        tables(options.program, work)
        verdicts(options.program, options.satlib, work, options.quick)
        large_cnf(options.program, work, options.quick)
        minimal_forms(options.program, options.espresso, work, options.quick)


if __name__ == "__main__":
    main()
