// The practice view: a sheet's exercises, each answered as in the practice window (a table
// filled cell by cell by keys, its rows marked and its verdict chosen; a row of values; a
// formula for a sentence; a proof or a tree as text), checked by the engine's grading, whose
// findings are the desktop's in its words. The answers are kept in the browser as they are
// written, and saved as the answers file the desktop's --grade reads.
import { Element } from "./dom";
import { Engine } from "./engine";
import { WorkEditor } from "./work_editor";
import { InterpretationBuilder, Symbols } from "./interpretation_builder";
import { Keep, Kept } from "./store";

export interface SheetExercise {
  id: string;
  kind: string;
  text: string;
  intro: string;
  heads?: string[];
  inputs?: string[];
  variables?: number;
  key?: { letter: string; meaning: string }[];
  rules?: string;
  connectives?: string[];
  letters?: string[];
  value?: string;
  marks_rows?: boolean;
  first_order?: boolean;
  sentences?: string[];
  model?: string;
  symbols?: Symbols;
}

export interface Sheet {
  ok: boolean;
  error?: string;
  title: string;
  student_assignments: boolean;
  exercises: SheetExercise[];
  problems: { line: number; column: number; message: string }[];
}

export interface AnswerItem {
  id: string;
  columns?: string[];
  rows?: string[][];
  verdict?: string;
  marked?: number[];
  row?: Record<string, string>;
  proof?: string;
  formula?: string;
  tree?: string;
  model?: string;
  values?: string[];
  shown?: boolean;
}

export interface AnswersFile {
  sheet: string;
  student?: string;
  answers: AnswerItem[];
}

interface GradeAnswer {
  ok: boolean;
  error?: string;
  report?: { students: { total: number; max: number; exercises: { id: string; score: number; max: number }[] }[] };
  said?: Record<string, string[]>;
}

const kVerdicts: Record<string, string[]> = {
  table: ["tautology", "contradiction", "contingent"],
  argument: ["valid", "invalid"],
  equivalent: ["equivalent", "not-equivalent"],
  consistent: ["consistent", "inconsistent"],
};

const kConnectives: [string, string][] = [
  ["¬", "not"], ["∧", "and"], ["∨", "or"], ["→", "implies"], ["↔", "if and only if"], ["⊕", "exclusive or"], ["↑", "nand"], ["↓", "nor"],
];

const kQuantifiers: [string, string][] = [["∀", "for all"], ["∃", "there is"], ["=", "is identical to"]];

const kVerdictWords: Record<string, string> = { "not-equivalent": "not equivalent" };

export class PracticeView {
  private readonly list = document.getElementById("exercises") as HTMLElement;
  private readonly place = document.getElementById("exercise") as HTMLElement;
  private readonly findings = document.getElementById("findings") as HTMLElement;
  private readonly status = document.getElementById("practice-status") as HTMLElement;
  private readonly student = document.getElementById("student") as HTMLInputElement;
  private sheetText = "";
  private sheetName = "";
  private sheet: Sheet | undefined;
  private answers: AnswersFile = { sheet: "", answers: [] };
  private current = 0;
  private keepTimer: ReturnType<typeof setTimeout> | undefined;
  private editor: WorkEditor | undefined;
  onChecked: () => void = () => {};

  constructor(private readonly engine: Engine) {
    this.student.addEventListener("input", () => {
      this.answers.student = this.student.value;
      void Keep("student", this.student.value);
      this.KeepSoon();
    });
    void Kept<string>("student").then((name) => {
      if (name && !this.student.value) this.student.value = name;
    });
  }

  get SheetName(): string {
    return this.sheetName;
  }

  // A sheet's text opened: its exercises listed, the kept answers (or those given) restored.
  async Open(name: string, text: string, given?: AnswersFile): Promise<boolean> {
    const sheet = await this.engine.call<Sheet>("lt_sheet", [text]);
    if (!sheet.ok) {
      this.Say(`${name}: ${sheet.error}`);
      return false;
    }
    this.sheet = sheet;
    this.sheetText = text;
    this.sheetName = name;
    const kept = given ?? (await Kept<AnswersFile>(`answers:${name}`));
    this.answers = kept ?? { sheet: name, student: this.student.value, answers: [] };
    this.answers.sheet = name;
    if (this.answers.student) this.student.value = this.answers.student;
    if (given) await Keep(`answers:${name}`, this.answers);
    (document.getElementById("sheet-title") as HTMLElement).textContent = sheet.title || name;
    const problems = sheet.problems.map((p) => `${name}:${p.line}:${p.column}: ${p.message}`);
    this.Say(problems.length ? problems.join("\n") : `${sheet.exercises.length} exercises`);
    this.ListExercises();
    this.Select(0);
    await this.ShowStates();
    return true;
  }

  // An answers file of the open sheet taken in place of what is kept.
  async Reopen(given: AnswersFile): Promise<boolean> {
    return this.Open(this.sheetName, this.sheetText, given);
  }

  private Say(text: string): void {
    this.status.textContent = text;
  }

  private ListExercises(): void {
    const items = (this.sheet?.exercises ?? []).map((exercise, index) => {
      const item = Element("li", `${exercise.id} ${exercise.kind}: ${exercise.text}`, {
        role: "option",
        id: `exercise-${index}`,
        "aria-selected": "false",
      });
      item.addEventListener("click", () => this.Select(index));
      return item;
    });
    this.list.replaceChildren(...items);
    this.list.onkeydown = (event: KeyboardEvent) => {
      const count = this.sheet?.exercises.length ?? 0;
      if (event.key === "ArrowDown" && this.current + 1 < count) this.Select(this.current + 1, true);
      else if (event.key === "ArrowUp" && this.current > 0) this.Select(this.current - 1, true);
      else if (event.key === "Enter") this.FocusAnswer();
      else return;
      event.preventDefault();
    };
  }

  private FocusAnswer(): void {
    if (this.editor?.view.dom.isConnected) return this.editor.Focus();
    (this.place.querySelector("input:not([readonly]), textarea, select") as HTMLElement | null)?.focus();
  }

  Select(index: number, keepFocus = false): void {
    const exercise = this.sheet?.exercises[index];
    if (!exercise) {
      this.place.replaceChildren();
      return;
    }
    this.current = index;
    this.list.querySelectorAll("[role=option]").forEach((item, i) => item.setAttribute("aria-selected", String(i === index)));
    this.list.setAttribute("aria-activedescendant", `exercise-${index}`);
    this.findings.replaceChildren();
    const parts: HTMLElement[] = [];
    if (exercise.intro) parts.push(Element("p", exercise.intro, { class: "intro" }));
    parts.push(Element("h3", `${exercise.id} ${exercise.kind}: ${exercise.text}`, { id: "exercise-heading" }));
    const answer = this.AnswerOf(exercise.id);
    if (exercise.first_order && exercise.sentences) parts.push(...this.FirstOrderOf(exercise, answer));
    else if (exercise.heads) parts.push(...this.TableOf(exercise, answer));
    else if (exercise.kind === "partial") parts.push(this.RowOf(exercise, answer));
    else if (exercise.kind === "symbolize") parts.push(...this.SymbolizeOf(exercise, answer));
    else if (exercise.kind === "proof" || exercise.kind === "tree") parts.push(this.TextOf(exercise, answer));
    const check = Element("button", "Check", { type: "button", "aria-keyshortcuts": "Control+Enter" });
    check.addEventListener("click", () => void this.Check());
    const show = Element("button", "Show answer", { type: "button" });
    show.addEventListener("click", () => void this.ShowAnswer());
    parts.push(check, show);
    if (exercise.kind === "proof" || exercise.kind === "tree") {
      const hint = Element("button", "Hint", { type: "button" });
      hint.addEventListener("click", () => void this.Hint(exercise));
      parts.push(hint);
    }
    this.place.replaceChildren(...parts);
    if (!keepFocus) this.FocusAnswer();
  }

  private AnswerOf(id: string): AnswerItem {
    let answer = this.answers.answers.find((a) => a.id === id);
    if (!answer) {
      answer = { id };
      this.answers.answers.push(answer);
    }
    return answer;
  }

  // A table: the variables' values given (unless the sheet has the student write them), every
  // other cell typed: T, F, 1 or 0, each key moving down the column; the arrows move anywhere.
  private TableOf(exercise: SheetExercise, answer: AnswerItem): HTMLElement[] {
    const heads = exercise.heads ?? [];
    const inputs = exercise.inputs ?? [];
    const variables = exercise.variables ?? 0;
    answer.columns = heads;
    answer.rows ??= inputs.map((values) => heads.map((_, c) => (c < variables && !this.sheet?.student_assignments ? values[c] : "")));
    if (exercise.marks_rows) answer.marked ??= [];
    const table = Element("table", undefined, { role: "grid", "aria-label": "Truth table", class: "exercise-table" });
    const headRow = Element("tr");
    headRow.append(...heads.map((h) => Element("th", h, { scope: "col" })));
    if (exercise.marks_rows) headRow.append(Element("th", "Marked", { scope: "col" }));
    table.append(headRow);
    const cells: HTMLInputElement[][] = [];
    inputs.forEach((_, r) => {
      const line = Element("tr");
      cells.push([]);
      heads.forEach((head, c) => {
        const cell = Element("td");
        const given = c < variables && !this.sheet?.student_assignments;
        const input = Element("input", undefined, {
          "aria-label": `row ${r + 1}, ${head}`,
          maxlength: "1",
          size: "1",
          autocomplete: "off",
        }) as HTMLInputElement;
        input.value = answer.rows?.[r]?.[c] ?? "";
        if (given) input.readOnly = true;
        input.addEventListener("keydown", (event) => this.CellKey(event, cells, r, c, answer));
        cells[r].push(input);
        cell.append(input);
        line.append(cell);
      });
      if (exercise.marks_rows) {
        const cell = Element("td");
        const box = Element("input", undefined, { type: "checkbox", "aria-label": `mark row ${r + 1}` }) as HTMLInputElement;
        box.checked = answer.marked?.includes(r + 1) ?? false;
        box.addEventListener("change", () => {
          const marked = new Set(answer.marked ?? []);
          if (box.checked) marked.add(r + 1);
          else marked.delete(r + 1);
          answer.marked = [...marked].sort((a, b) => a - b);
          this.KeepSoon();
        });
        cell.append(box);
        line.append(cell);
      }
      table.append(line);
    });
    return [table, this.VerdictOf(exercise, answer)];
  }

  private CellKey(event: KeyboardEvent, cells: HTMLInputElement[][], r: number, c: number, answer: AnswerItem): void {
    const move = (row: number, column: number) => cells[row]?.[column]?.focus();
    const key = event.key;
    if (key === "ArrowDown") move(r + 1, c);
    else if (key === "ArrowUp") move(r - 1, c);
    else if (key === "ArrowLeft") move(r, c - 1);
    else if (key === "ArrowRight") move(r, c + 1);
    else if (/^[tTfF10]$/.test(key) && !event.ctrlKey && !event.altKey && !event.metaKey) {
      if (cells[r][c].readOnly) return;
      const value = key === "1" ? "1" : key === "0" ? "0" : key.toUpperCase();
      cells[r][c].value = value;
      if (answer.rows) answer.rows[r][c] = value;
      this.KeepSoon();
      move(r + 1, c);
    } else if ((key === "Backspace" || key === "Delete") && !cells[r][c].readOnly) {
      cells[r][c].value = "";
      if (answer.rows) answer.rows[r][c] = "";
      this.KeepSoon();
    } else if (key === "Tab" || key === "Enter" || event.ctrlKey || event.altKey || event.metaKey) {
      return;
    }
    event.preventDefault();
  }

  private VerdictOf(exercise: SheetExercise, answer: AnswerItem): HTMLElement {
    const group = Element("fieldset");
    group.append(Element("legend", "Verdict"));
    for (const choice of kVerdicts[exercise.kind] ?? []) {
      const label = Element("label");
      const radio = Element("input", undefined, { type: "radio", name: `verdict-${exercise.id}`, value: choice }) as HTMLInputElement;
      radio.checked = answer.verdict === choice;
      radio.addEventListener("change", () => {
        answer.verdict = choice;
        this.KeepSoon();
      });
      label.append(radio, ` ${kVerdictWords[choice] ?? choice}`);
      group.append(label);
    }
    return group;
  }

  // A partial exercise: a value for each letter that gives the formula its asked value, or
  // "no row does".
  private RowOf(exercise: SheetExercise, answer: AnswerItem): HTMLElement {
    const group = Element("fieldset");
    group.append(Element("legend", `A row where it is ${exercise.value === "T" ? "true" : "false"}`));
    answer.row ??= {};
    for (const letter of exercise.letters ?? []) {
      const input = Element("input", undefined, { "aria-label": letter, maxlength: "1", size: "1" }) as HTMLInputElement;
      input.value = answer.row[letter] ?? "";
      input.addEventListener("input", () => {
        answer.row![letter] = input.value.toUpperCase();
        delete answer.verdict;
        this.KeepSoon();
      });
      const label = Element("label", `${letter} `);
      label.append(input);
      group.append(label);
    }
    const none = Element("label");
    const box = Element("input", undefined, { type: "checkbox" }) as HTMLInputElement;
    box.checked = answer.verdict === "none";
    box.addEventListener("change", () => {
      if (box.checked) answer.verdict = "none";
      else delete answer.verdict;
      this.KeepSoon();
    });
    none.append(box, " No row does");
    group.append(none);
    return group;
  }

  private SymbolizeOf(exercise: SheetExercise, answer: AnswerItem): HTMLElement[] {
    const key = Element("dl", undefined, { "aria-label": "Key" });
    for (const { letter, meaning } of exercise.key ?? []) key.append(Element("dt", letter), Element("dd", meaning));
    const parts: HTMLElement[] = [key];
    if (exercise.rules) parts.push(Element("p", exercise.rules, { class: "rules" }));
    const label = Element("label", "Formula ", { for: "symbolize-formula" });
    const input = Element("input", undefined, { id: "symbolize-formula", autocomplete: "off", spellcheck: "false" }) as HTMLInputElement;
    input.value = answer.formula ?? "";
    input.addEventListener("input", () => {
      answer.formula = input.value;
      this.KeepSoon();
    });
    parts.push(label, input, this.SymbolButtons(exercise.connectives ?? [], input, answer, exercise.first_order ?? false));
    return parts;
  }

  // The connectives' buttons, as the practice window has them: each writes its symbol at the
  // cursor; only those the exercise allows, when it names some.
  private SymbolButtons(allowed: string[], input: HTMLInputElement, answer: AnswerItem, firstOrder: boolean): HTMLElement {
    const row = Element("div", undefined, { class: "symbols", role: "group", "aria-label": "Connectives" });
    for (const [symbol, name] of [...kConnectives, ...(firstOrder ? kQuantifiers : [])]) {
      if (allowed.length && !allowed.includes(symbol) && !kQuantifiers.some(([q]) => q === symbol)) continue;
      const button = Element("button", symbol, { type: "button", "aria-label": `Write ${name}`, title: name });
      button.addEventListener("click", () => {
        const at = input.selectionStart ?? input.value.length;
        const end = input.selectionEnd ?? at;
        input.setRangeText(symbol, at, end, "end");
        answer.formula = input.value;
        this.KeepSoon();
        input.focus();
      });
      row.append(button);
    }
    return row;
  }

  // A first-order exercise: a model exercise's interpretation, a truth exercise's value of
  // each sentence, or an argument's, pair's or set's verdict with the interpretation it needs.
  private FirstOrderOf(exercise: SheetExercise, answer: AnswerItem): HTMLElement[] {
    const parts: HTMLElement[] = [];
    const sentences = Element("ol", undefined, { "aria-label": "Sentences", class: "sentences" });
    exercise.sentences!.forEach((sentence) => sentences.append(Element("li", sentence)));
    if (exercise.kind === "truth") {
      parts.push(Element("p", `In the interpretation ${exercise.model ?? ""}, is each sentence true?`, { class: "model-given" }));
      answer.values ??= exercise.sentences!.map(() => "");
      exercise.sentences!.forEach((sentence, k) => {
        const group = Element("fieldset");
        group.append(Element("legend", `${k + 1}. ${sentence}`));
        for (const [value, word] of [["T", "true"], ["F", "false"]]) {
          const label = Element("label");
          const radio = Element("input", undefined, { type: "radio", name: `value-${exercise.id}-${k}`, value }) as HTMLInputElement;
          radio.checked = answer.values![k] === value;
          radio.addEventListener("change", () => {
            answer.values![k] = value;
            this.KeepSoon();
          });
          label.append(radio, ` ${word}`);
          group.append(label);
        }
        parts.push(group);
      });
      return parts;
    }
    parts.push(sentences);
    if (exercise.kind !== "model") parts.push(this.VerdictOf(exercise, answer));
    const label = Element("label", exercise.kind === "model" ? "An interpretation in which they are all true" : "The interpretation that shows it, where the verdict needs one",
      { for: "interpretation" });
    const area = Element("textarea", undefined, { id: "interpretation", rows: "6", cols: "50", spellcheck: "false",
      placeholder: "domain: 1, 2\na = 1\nF = {1}\nR = {<1,2>}" }) as HTMLTextAreaElement;
    area.value = answer.model ?? "";
    // Built by keys, or written as text: each follows the other.
    const builder = exercise.symbols
      ? new InterpretationBuilder(exercise.symbols, answer.model ?? "", (text) => {
          area.value = text;
          answer.model = text;
          this.KeepSoon();
        })
      : undefined;
    area.addEventListener("input", () => {
      answer.model = area.value;
      builder?.Load(area.value);
      this.KeepSoon();
    });
    if (builder) parts.push(Element("h4", "Build it"), builder.element);
    parts.push(label, area);
    return parts;
  }

  private TextOf(exercise: SheetExercise, answer: AnswerItem): HTMLElement {
    const field = exercise.kind === "proof" ? "proof" : "tree";
    const name = exercise.kind === "proof" ? "Proof" : "Tree";
    const list = Element("ul", undefined, { "aria-label": `${name} findings`, class: "work-findings" });
    const editor = new WorkEditor(this.engine, field, answer[field] ?? `${field}: ${exercise.text}\n`, list, (text) => {
      answer[field] = text;
      this.KeepSoon();
    });
    this.editor = editor;
    // The connectives, the quantifiers and identity, as the proof and tree windows have them.
    const symbols = Element("div", undefined, { class: "symbols", role: "group", "aria-label": "Symbols" });
    for (const [symbol, spoken] of [...kConnectives, ...kQuantifiers]) {
      const button = Element("button", symbol, { type: "button", "aria-label": `Write ${spoken}`, title: spoken });
      button.addEventListener("click", () => {
        editor.view.dispatch(editor.view.state.replaceSelection(symbol));
        editor.view.focus();
      });
      symbols.append(button);
    }
    const box = Element("div", undefined, { class: "work" });
    box.append(editor.view.dom, symbols, editor.lineFinding, editor.summary, list);
    return box;
  }

  private KeepSoon(): void {
    clearTimeout(this.keepTimer);
    this.keepTimer = setTimeout(() => void this.KeepNow(), 300);
  }

  async KeepNow(): Promise<void> {
    clearTimeout(this.keepTimer);
    if (this.sheetName) await Keep(`answers:${this.sheetName}`, this.answers);
  }

  // The answers file as the desktop writes it: only the exercises the student touched.
  Text(): string {
    const touched = this.answers.answers.filter((a) =>
      a.shown || a.formula !== undefined || a.proof !== undefined || a.tree !== undefined || a.verdict !== undefined ||
      (a.model !== undefined && a.model !== "") || a.values?.some((v) => v !== "") ||
      (a.row && Object.keys(a.row).length > 0) || (a.marked && a.marked.length > 0) ||
      a.rows?.some((row, r) => row.some((cell, c) => cell !== "" && cell !== (this.GivenCell(a.id, r, c) ?? ""))),
    );
    return JSON.stringify({ sheet: this.answers.sheet, student: this.student.value, answers: touched }, null, 1) + "\n";
  }

  private GivenCell(id: string, row: number, column: number): string | undefined {
    const exercise = this.sheet?.exercises.find((e) => e.id === id);
    if (!exercise || this.sheet?.student_assignments || column >= (exercise.variables ?? 0)) return undefined;
    return exercise.inputs?.[row]?.[column];
  }

  async Grade(): Promise<GradeAnswer> {
    const file = this.sheetName.replace(/\.sheet$/, "") + ".answers";
    return this.engine.call<GradeAnswer>("lt_grade", [this.sheetText, this.sheetName, this.Text(), file]);
  }

  async Check(): Promise<void> {
    const exercise = this.sheet?.exercises[this.current];
    if (!exercise) return;
    const kept = this.KeepNow();  // kept while it is graded
    const graded = await this.Grade();
    await kept;
    if (!graded.ok) {
      this.findings.replaceChildren(Element("li", graded.error ?? "the answers cannot be graded"));
      return;
    }
    const grade = graded.report?.students[0]?.exercises.find((e) => e.id === exercise.id);
    const said = graded.said?.[exercise.id] ?? [];
    const lines = [`${grade?.score ?? 0} of ${grade?.max ?? 0} points`, ...said];
    this.findings.replaceChildren(...lines.map((line) => Element("li", line)));
    this.Say(`${exercise.id}: ${lines.join("; ")}`);
    await this.ShowStates();
    this.onChecked();
  }

  // One step to try next, as the proof and tree windows' Hint gives it.
  private async Hint(exercise: SheetExercise): Promise<void> {
    const answer = this.AnswerOf(exercise.id);
    const text = (exercise.kind === "proof" ? answer.proof : answer.tree) ?? `${exercise.kind}: ${exercise.text}\n`;
    const hint = await this.engine.call<{ ok: boolean; hint?: string; error?: string }>("lt_hint", [exercise.kind, text]);
    this.findings.replaceChildren(Element("li", `Hint: ${hint.hint ?? hint.error ?? ""}`));
  }

  // Each exercise in the list with its state, as the course window shows it: not started,
  // tried, or right.
  private async ShowStates(): Promise<void> {
    if (!this.sheet) return;
    const graded = await this.Grade();
    const touched = new Set((JSON.parse(this.Text()) as AnswersFile).answers.map((a) => a.id));
    const grades = new Map((graded.report?.students[0]?.exercises ?? []).map((e) => [e.id, e]));
    this.list.querySelectorAll("[role=option]").forEach((item, i) => {
      const exercise = this.sheet!.exercises[i];
      const grade = grades.get(exercise.id);
      const state = grade && grade.max > 0 && grade.score === grade.max ? "right" : touched.has(exercise.id) ? "tried" : "not started";
      item.setAttribute("data-state", state);
      let mark = item.querySelector(".state");
      if (!mark) {
        mark = Element("span", "", { class: "state" });
        item.append(mark);
      }
      mark.textContent = ` (${state})`;
    });
  }

  // The true answer filled in, as the practice window does: it replaces the student's own,
  // is kept as shown, and earns nothing.
  async ShowAnswer(): Promise<void> {
    const exercise = this.sheet?.exercises[this.current];
    if (!exercise) return;
    const made = await this.engine.call<{ ok: boolean; error?: string; answer?: AnswerItem & { shown?: boolean } }>("lt_true_answer", [
      this.sheetText,
      exercise.id,
    ]);
    if (!made.ok || !made.answer) {
      this.findings.replaceChildren(Element("li", made.error ?? ""));
      return;
    }
    if (!confirm("Fill in the true answer? What you wrote in this exercise is replaced.")) return;
    const at = this.answers.answers.findIndex((a) => a.id === exercise.id);
    if (at >= 0) this.answers.answers[at] = made.answer;
    else this.answers.answers.push(made.answer);
    await this.KeepNow();
    this.Select(this.current, true);
    await this.ShowStates();
    this.Say(`${exercise.id}: the answer is filled in; it earns no point`);
  }

  // A sheet's exercises and how many of them its kept answers get right.
  async Progress(name: string, text: string): Promise<{ right: number; count: number }> {
    const kept = await Kept<AnswersFile>(`answers:${name}`);
    const sheet = await this.engine.call<Sheet>("lt_sheet", [text]);
    const count = sheet.ok ? sheet.exercises.length : 0;
    if (!kept || !sheet.ok) return { right: 0, count };
    const answers = JSON.stringify({ sheet: name, student: kept.student ?? "", answers: kept.answers });
    const graded = await this.engine.call<GradeAnswer>("lt_grade", [text, name, answers, name.replace(/\.sheet$/, ".answers")]);
    const exercises = graded.report?.students[0]?.exercises ?? [];
    return { right: exercises.filter((e) => e.max > 0 && e.score === e.max).length, count };
  }
}
