// The formula view: the field, the verdict line as the formula window writes it, and the truth
// table drawn row by row as it scrolls, so that 20 letters never build the whole text.
import { Engine } from "./engine";
import { FormsPanel, TreePanel } from "./formula_extras";
import { ModelAnswer, ShowModels } from "./model_view";
import { InterpretationBuilder, Symbols } from "./interpretation_builder";

interface FormulaAnswer {
  ok: boolean;
  error?: string;
  verdict?: string;
  yes?: boolean;
  heads?: string[];
  rows?: number;
  table?: string;
  marks?: string;
  field?: string;
  first_order?: boolean;
  models?: ModelAnswer[];
  symbols?: Symbols;
}

interface Row {
  values: string;
  marked: boolean;
}

const kRowHeight = 28;
const kChunk = 200;

export class FormulaView {
  private readonly field = document.getElementById("formula") as HTMLInputElement;
  private readonly compare = document.getElementById("compare") as HTMLInputElement;
  private readonly forms: FormsPanel;
  private readonly tree: TreePanel;
  private readonly verdict = document.getElementById("verdict") as HTMLElement;
  private readonly grid = document.getElementById("table") as HTMLElement;
  private readonly body = document.getElementById("table-rows") as HTMLElement;
  private readonly head = document.getElementById("table-head") as HTMLElement;
  private readonly models = document.getElementById("models") as HTMLElement;
  private readonly noTable = document.getElementById("no-table") as HTMLElement;
  private asked = 0;
  private heads: string[] = [];
  private marks = "";
  private rows = 0;
  private readonly chunks = new Map<number, Row[]>();

  constructor(private readonly engine: Engine) {
    this.forms = new FormsPanel(engine);
    this.tree = new TreePanel(engine);
    this.field.addEventListener("input", () => void this.Ask());
    this.compare.addEventListener("input", () => void this.Ask());
    this.body.addEventListener("scroll", () => void this.Draw());
    const start = new URLSearchParams(location.search).get("formula");
    if (start) {
      this.field.value = start;
      void this.Ask();
    }
  }

  Focus(): void {
    this.field.focus();
  }

  // The newest text wins: an answer to an older one is dropped.
  private async Ask(): Promise<void> {
    const asked = ++this.asked;
    const text = this.field.value;
    const other = this.compare.value;
    this.forms.Show([text, other]);
    this.tree.Show([text, other]);
    if (text.trim() === "") {
      this.Show({ ok: true, verdict: "" });
      return;
    }
    let answer: FormulaAnswer;
    try {
      answer = await this.engine.call<FormulaAnswer>("lt_formula", [text, other.trim() ? other : ""]);
    } catch (error) {
      answer = { ok: false, error: (error as Error).message };
    }
    if (asked === this.asked) this.Show(answer);
  }

  private Show(answer: FormulaAnswer): void {
    this.chunks.clear();
    this.field.setAttribute("aria-invalid", answer.ok || answer.field === "compare" ? "false" : "true");
    this.compare.setAttribute("aria-invalid", answer.ok || answer.field !== "compare" ? "false" : "true");
    this.verdict.textContent = answer.ok ? answer.verdict ?? "" : answer.error ?? "";
    this.verdict.className = answer.ok ? (answer.yes ? "yes" : "no") : "fault";
    this.heads = answer.heads ?? [];
    this.marks = answer.marks ?? "";
    this.rows = answer.rows ?? 0;
    this.grid.hidden = !this.heads.length;
    if (answer.ok && answer.table && !answer.first_order) this.verdict.textContent += ` (${answer.table})`;
    this.noTable.textContent = answer.first_order ? (answer.table ?? "") : "";
    ShowModels(this.models, answer.models ?? []);
    this.ShowBuilder(answer);
    this.grid.setAttribute("aria-rowcount", String(this.rows + 1));
    this.grid.setAttribute("aria-colcount", String(this.heads.length));
    this.head.replaceChildren(
      ...this.heads.map((text, column) => {
        const cell = document.createElement("div");
        cell.setAttribute("role", "columnheader");
        cell.setAttribute("aria-colindex", String(column + 1));
        cell.textContent = text;
        return cell;
      }),
    );
    this.body.scrollTop = 0;
    void this.Draw();
  }

  // An interpretation the student builds, each sentence's value and why following every box.
  private ShowBuilder(answer: FormulaAnswer): void {
    const place = document.getElementById("builder") as HTMLElement;
    if (!answer.first_order || !answer.symbols) {
      place.replaceChildren();
      return;
    }
    const question = this.compare.value.trim() ? `${this.field.value} ; ${this.compare.value}` : this.field.value;
    const shown = document.createElement("div");
    const evaluate = async (text: string) => {
      const built = await this.engine.call<{ ok: boolean; model?: ModelAnswer; error?: string }>("lt_evaluate", [question, text]);
      if (built.ok && built.model) ShowModels(shown, [built.model]);
    };
    const start = answer.models?.[0]?.text ?? "";
    const builder = new InterpretationBuilder(answer.symbols, start, (text) => void evaluate(text));
    const heading = document.createElement("h3");
    heading.textContent = "Build an interpretation";
    place.replaceChildren(heading, builder.element, shown);
    void evaluate(builder.Text());
  }

  // The rows in sight, fetched a chunk at a time, laid in a spacer as tall as the whole table.
  private async Draw(): Promise<void> {
    const first = Math.floor(this.body.scrollTop / kRowHeight);
    const count = Math.ceil(this.body.clientHeight / kRowHeight) + 2;
    const last = Math.min(this.rows, first + count);
    const asked = this.asked;
    for (let chunk = Math.floor(first / kChunk); chunk * kChunk < last; ++chunk)
      if (!this.chunks.has(chunk)) this.chunks.set(chunk, await this.engine.call<Row[]>("lt_rows", [chunk * kChunk, kChunk]));
    if (asked !== this.asked) return;
    const spacer = document.createElement("div");
    spacer.style.height = `${this.rows * kRowHeight}px`;
    spacer.className = "spacer";
    spacer.setAttribute("role", "presentation");
    const drawn: HTMLElement[] = [spacer];
    for (let r = first; r < last; ++r) {
      const row = this.chunks.get(Math.floor(r / kChunk))?.[r % kChunk];
      if (!row) continue;
      const line = document.createElement("div");
      line.setAttribute("role", "row");
      line.setAttribute("aria-rowindex", String(r + 2));
      line.className = row.marked ? "row marked" : "row";
      line.style.top = `${r * kRowHeight}px`;
      [...row.values].forEach((value, column) => {
        const cell = document.createElement("div");
        cell.setAttribute("role", "gridcell");
        cell.setAttribute("aria-colindex", String(column + 1));
        cell.textContent = value;
        cell.setAttribute("aria-label", `${this.heads[column]}: ${value === "T" ? "true" : "false"}`);
        line.append(cell);
      });
      if (row.marked) {
        line.dataset.mark = this.marks;
        line.setAttribute("aria-label", `row ${r + 1}: ${this.marks}`);
      }
      drawn.push(line);
    }
    this.body.replaceChildren(...drawn);
  }
}
