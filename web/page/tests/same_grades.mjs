// The page's grading call against the desktop's `--grade --format json`, for every exercise
// of the course: the true answers, the same shown, and wrong answers made from them (a cell
// flipped, a row's mark and the verdict changed, a partial row's value flipped, a formula
// negated, a sentence's value flipped, an interpretation's last line left out, a proof or tree
// cut to its first line). Both must give the same report.
//   node tests/same_grades.mjs ENGINE_JS COURSE_DIR PROGRAM
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

const [engineJs, course, program] = process.argv.slice(2).map((p) => resolve(p));
const require = createRequire(import.meta.url);
const engine = await require(engineJs)();

function Call(name, ...args) {
  const held = args.map((arg) => {
    const room = engine.lengthBytesUTF8(arg) + 1;
    const pointer = engine._malloc(room);
    engine.stringToUTF8(arg, pointer, room);
    return pointer;
  });
  const answer = JSON.parse(engine.UTF8ToString(engine[`_${name}`](...held)));
  held.forEach((pointer) => engine._free(pointer));
  return answer;
}

function Sorted(value) {
  if (Array.isArray(value)) return value.map(Sorted);
  if (value && typeof value === "object") return Object.fromEntries(Object.keys(value).sort().map((k) => [k, Sorted(value[k])]));
  return value;
}

const flip = (v) => ({ T: "F", F: "T", 1: "0", 0: "1" })[v] ?? "T";
const otherVerdict = { tautology: "contingent", contradiction: "contingent", contingent: "tautology", valid: "invalid",
  invalid: "valid", equivalent: "not-equivalent", "not-equivalent": "equivalent", consistent: "inconsistent", inconsistent: "consistent" };

// Each way of answering, from the true answer (or, for a proof or tree, from its first line).
const variants = {
  right: (a) => a,
  shown: (a) => ({ ...a, shown: true }),
  "a cell flipped": (a, e) => {
    if (a.rows) {
      const rows = a.rows.map((row) => [...row]);
      rows[rows.length - 1][rows[0].length - 1] = flip(rows[rows.length - 1][rows[0].length - 1]);
      if (e.variables > 0 && rows.length > 1) rows[0][0] = flip(rows[0][0]);
      return { ...a, rows };
    }
    if (a.row) return { ...a, row: Object.fromEntries(Object.entries(a.row).map(([k, v], i) => [k, i === 0 ? flip(v) : v])) };
    if (a.formula !== undefined) return { ...a, formula: `~(${a.formula})` };
    if (a.values) return { ...a, values: a.values.map((v, i) => (i === 0 ? flip(v) : v)) };
    if (a.model) return { ...a, model: a.model.trim().split("\n").slice(0, -1).join("\n") };
    return a;
  },
  "the verdict and a mark changed": (a) => {
    const changed = { ...a };
    if (a.verdict && otherVerdict[a.verdict]) changed.verdict = otherVerdict[a.verdict];
    if (a.marked) changed.marked = a.marked.length ? a.marked.slice(1) : [1];
    if (a.row) changed.verdict = "none";
    if (a.formula !== undefined) changed.formula = `${a.formula} & `;
    return changed;
  },
};

const work = mkdtempSync(join(tmpdir(), "same-grades-"));
let compared = 0;
let differ = 0;
for (const file of readdirSync(course).filter((n) => n.endsWith(".sheet")).sort()) {
  const path = join(course, file);
  const text = readFileSync(path, "utf8");
  const sheet = Call("lt_sheet", text);
  for (const [name, change] of Object.entries(variants)) {
    const answers = sheet.exercises.map((exercise) => {
      const made = Call("lt_true_answer", text, exercise.id);
      const truth = made.ok ? { ...made.answer } : { id: exercise.id, [exercise.kind]: `${exercise.kind}: ${exercise.text}\n` };
      delete truth.shown;
      return change(truth, exercise);
    });
    const answersText = JSON.stringify({ sheet: file, student: "Ana Novak", answers });
    const answersPath = join(work, `${file}.${name.replaceAll(" ", "-")}.answers`);
    writeFileSync(answersPath, answersText);
    const page = Call("lt_grade", text, path, answersText, answersPath);
    let desktop;
    try {
      desktop = JSON.parse(execFileSync(program, ["--grade", path, answersPath, "--format", "json"], { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] }));
    } catch (error) {
      desktop = error.stdout ? JSON.parse(error.stdout) : { failed: String(error) };
    }
    ++compared;
    const same = page.ok && JSON.stringify(Sorted(page.report)) === JSON.stringify(Sorted(desktop));
    if (!same) {
      ++differ;
      console.log(`DIFFER: ${file}, ${name}\n  page    ${JSON.stringify(page).slice(0, 400)}\n  desktop ${JSON.stringify(desktop).slice(0, 400)}`);
    }
    // The true answers, unshown, earn every point: the generated answers are what they say.
    // (A proof or a tree has none: it is answered by its first line only.)
    if (name === "right" && page.ok) {
      const written = new Set(sheet.exercises.filter((e) => e.kind === "proof" || e.kind === "tree").map((e) => e.id));
      const short = page.report.students[0].exercises.filter((e) => !written.has(e.id) && e.score !== e.max).map((e) => e.id);
      if (short.length) {
        ++differ;
        console.log(`NOT RIGHT: ${file}: the true answers of ${short.join(", ")} do not earn every point`);
      }
    }
  }
}
console.log(`${compared} answers files graded by both, ${differ} differ`);
process.exit(differ ? 1 : 0);
