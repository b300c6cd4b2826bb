// What the formula window shows beside the table, each drawn only while its panel is open: the
// normal and minimal forms of one formula, and the truth tree the program grows for a question.
import { Svg } from "./dom";
import { Engine } from "./engine";

interface FormsAnswer {
  ok: boolean;
  error?: string;
  forms?: { name: string; text?: string; cost?: string; error?: string }[];
}

interface TreeAnswer {
  ok: boolean;
  error?: string;
  verdict?: string;
  open?: string[];
  width?: number;
  levels?: number;
  boxes?: { x: number; y: number; label: string }[];
  lines?: [number, number, number, number][];
  ends?: { x: number; y: number; label: string; closed: boolean }[];
}

const kCharacter = 9;  // px across one character of the layout
const kLevel = 44;     // px down one level

// A panel that asks the engine again whenever its question changes while it is open; the
// newest question wins.
abstract class Panel<T> {
  private question: string[] = [];
  private asked = 0;

  constructor(protected readonly engine: Engine, private readonly panel: HTMLDetailsElement) {
    panel.addEventListener("toggle", () => void this.Ask());
  }

  Show(question: string[]): void {
    this.question = question;
    void this.Ask();
  }

  private async Ask(): Promise<void> {
    if (!this.panel.open) return;
    const asked = ++this.asked;
    const answer = await this.Call(this.question).catch((error: Error) => this.Failed(error.message));
    if (asked === this.asked) this.Draw(answer);
  }

  protected abstract Call(question: string[]): Promise<T>;
  protected abstract Failed(message: string): T;
  protected abstract Draw(answer: T): void;
}

export class FormsPanel extends Panel<FormsAnswer> {
  private readonly said = document.getElementById("forms-said") as HTMLElement;
  private readonly list = document.getElementById("forms") as HTMLElement;

  constructor(engine: Engine) {
    super(engine, document.getElementById("forms-panel") as HTMLDetailsElement);
  }

  protected Call([text, other]: string[]): Promise<FormsAnswer> {
    if (!text?.trim()) return Promise.resolve({ ok: false, error: "Type a formula above." });
    if (other?.trim()) return Promise.resolve({ ok: false, error: "Normal forms are of one formula: clear Compare with." });
    return this.engine.call<FormsAnswer>("lt_forms", [text]);
  }

  protected Failed(message: string): FormsAnswer {
    return { ok: false, error: message };
  }

  protected Draw(answer: FormsAnswer): void {
    this.said.textContent = answer.ok ? "" : (answer.error ?? "");
    this.list.replaceChildren(
      ...(answer.forms ?? []).flatMap((form) => {
        const name = document.createElement("dt");
        name.textContent = form.name;
        const text = document.createElement("dd");
        const code = document.createElement("code");
        code.textContent = form.text ?? form.error ?? "";
        text.append(code);
        if (form.cost) text.append(` (${form.cost})`);
        return [name, text];
      }),
    );
  }
}

export class TreePanel extends Panel<TreeAnswer> {
  private readonly said = document.getElementById("tree-said") as HTMLElement;
  private readonly open = document.getElementById("tree-open") as HTMLElement;
  private readonly drawing = document.getElementById("tree-drawing") as HTMLElement;

  constructor(engine: Engine) {
    super(engine, document.getElementById("tree-panel") as HTMLDetailsElement);
  }

  // Two formulas are equivalent when the tree of their biconditional closes.
  protected Call([text, other]: string[]): Promise<TreeAnswer> {
    if (!text?.trim()) return Promise.resolve({ ok: false, error: "Type a formula above." });
    return this.engine.call<TreeAnswer>("lt_tree", [other?.trim() ? `(${text}) <-> (${other})` : text]);
  }

  protected Failed(message: string): TreeAnswer {
    return { ok: false, error: message };
  }

  protected Draw(answer: TreeAnswer): void {
    this.said.textContent = answer.ok ? (answer.verdict ?? "") : (answer.error ?? "");
    this.open.replaceChildren(
      ...(answer.open ?? []).map((text) => {
        const item = document.createElement("li");
        item.textContent = text;
        return item;
      }),
    );
    if (!answer.ok) return this.drawing.replaceChildren();
    const width = ((answer.width ?? 0) + 4) * kCharacter;
    const height = ((answer.levels ?? 0) + 1) * kLevel;
    const svg = Svg("svg", { width, height, viewBox: `0 0 ${width} ${height}`, role: "img", "aria-label": `Truth tree: ${answer.verdict ?? ""}` });
    const x = (at: number) => (at + 2) * kCharacter;
    const y = (level: number) => level * kLevel + 24;
    for (const [x1, y1, x2, y2] of answer.lines ?? [])
      svg.append(Svg("line", { x1: x(x1), y1: y(y1) + 8, x2: x(x2), y2: y(y2) - 18, class: "tree-line" }));
    for (const box of answer.boxes ?? []) svg.append(Svg("text", { x: x(box.x), y: y(box.y), "text-anchor": "middle", class: "tree-node" }, box.label));
    for (const end of answer.ends ?? [])
      svg.append(Svg("text", { x: x(end.x), y: y(end.y), "text-anchor": "middle", class: end.closed ? "tree-closed" : "tree-open" }, end.label));
    this.drawing.replaceChildren(svg);
  }
}
