// A proof or a tree written in a text editor (CodeMirror) as in the proof and tree windows: each
// judged line marked in the margin, the findings listed with their places, and the finding of
// the line the cursor is on, all checked again shortly after each key.
import { EditorState, RangeSet, StateEffect, StateField } from "@codemirror/state";
import { EditorView, GutterMarker, gutter, keymap } from "@codemirror/view";
import { defaultKeymap, history, historyKeymap } from "@codemirror/commands";
import { Engine } from "./engine";

export interface Findings {
  ok: boolean;
  error?: string;
  marks?: { line: number; ok: boolean; message: string }[];
  numbers?: { line: number; number: number }[];
  listed?: { line: number; text: string; ok: boolean }[];
  summary?: string;
  lines?: string[];
}

// A line's step number (or a tree node's row) and its mark, as the windows' margins show them.
class Mark extends GutterMarker {
  constructor(readonly number: number, readonly ok: boolean | undefined, readonly message: string) {
    super();
  }
  eq(other: Mark): boolean {
    return other.number === this.number && other.ok === this.ok && other.message === this.message;
  }
  toDOM(): Node {
    const box = document.createElement("span");
    box.textContent = this.number ? String(this.number) : "";
    if (this.ok !== undefined) {
      const mark = document.createElement("span");
      mark.className = this.ok ? "mark-ok" : "mark-wrong";
      mark.textContent = this.ok ? " ✓" : " ✗";
      box.title = this.ok ? "right" : this.message;
      box.append(mark);
    }
    return box;
  }
}

const setMarks = StateEffect.define<RangeSet<GutterMarker>>();
const marksField = StateField.define<RangeSet<GutterMarker>>({
  create: () => RangeSet.empty,
  update(marks, transaction) {
    for (const effect of transaction.effects) if (effect.is(setMarks)) return effect.value;
    return marks.map(transaction.changes);
  },
});

// Ctrl+Enter checks the exercise, as everywhere in the page: the editor does not take it.
const kKeys = [...defaultKeymap.filter((binding) => binding.key !== "Mod-Enter"), ...historyKeymap];

export class WorkEditor {
  readonly view: EditorView;
  private findings: Findings = { ok: true };
  private timer: ReturnType<typeof setTimeout> | undefined;
  private asked = 0;
  readonly lineFinding: HTMLElement;
  readonly summary: HTMLElement;

  constructor(
    private readonly engine: Engine,
    private readonly kind: "proof" | "tree",
    text: string,
    private readonly list: HTMLElement,
    onText: (text: string) => void,
  ) {
    const name = kind === "proof" ? "Proof" : "Tree";
    this.summary = document.createElement("p");
    this.summary.className = "work-summary";
    this.lineFinding = document.createElement("p");
    this.lineFinding.className = "line-finding";
    this.lineFinding.setAttribute("role", "status");
    this.lineFinding.setAttribute("aria-live", "polite");
    this.view = new EditorView({
      state: EditorState.create({
        doc: text,
        extensions: [
          history(),
          keymap.of(kKeys),
          marksField,
          gutter({ class: "cm-marks", markers: (view) => view.state.field(marksField) }),
          EditorView.editorAttributes.of({ class: "work-editor" }),
          EditorView.contentAttributes.of({ "aria-label": name, spellcheck: "false", autocapitalize: "off" }),
          EditorView.updateListener.of((update) => {
            if (update.docChanged) {
              onText(update.state.doc.toString());
              this.CheckSoon();
            } else if (update.selectionSet) this.ShowLineFinding();
          }),
        ],
      }),
    });
    this.CheckSoon(0);
  }

  Focus(): void {
    this.view.focus();
  }

  // At the next turn of the page's loop: keys typed together are checked once, and an answer
  // to an older text is dropped.
  private CheckSoon(delay = 0): void {
    clearTimeout(this.timer);
    this.timer = setTimeout(() => void this.Check(), delay);
  }

  // The newest text wins: an answer to an older one is dropped.
  async Check(): Promise<void> {
    const asked = ++this.asked;
    const text = this.view.state.doc.toString();
    const found = await this.engine.call<Findings>("lt_findings", [this.kind, text]).catch((error: Error): Findings => ({ ok: false, error: error.message }));
    if (asked !== this.asked || !this.view.dom.isConnected) return;
    this.findings = found;
    this.summary.textContent = found.ok ? (found.summary ?? "") : (found.error ?? "");
    const doc = this.view.state.doc;
    const byLine = new Map<number, { number: number; ok?: boolean; message: string }>();
    for (const n of found.numbers ?? []) byLine.set(n.line, { number: n.number, message: "" });
    for (const m of found.marks ?? []) byLine.set(m.line, { number: byLine.get(m.line)?.number ?? 0, ok: m.ok, message: m.message });
    const marks = [...byLine.entries()]
      .filter(([line]) => line < doc.lines)
      .sort(([a], [b]) => a - b)
      .map(([line, m]) => new Mark(m.number, m.ok, m.message).range(doc.line(line + 1).from));
    this.view.dispatch({ effects: setMarks.of(RangeSet.of(marks, true)) });
    this.list.replaceChildren(
      ...(found.listed ?? []).map((l) => {
        const item = document.createElement("li");
        item.textContent = l.text;
        item.className = l.ok ? "finding-ok" : "finding-wrong";
        if (l.line >= 0 && l.line < doc.lines) {
          item.tabIndex = 0;
          const go = () => {
            this.view.dispatch({ selection: { anchor: this.view.state.doc.line(l.line + 1).from }, scrollIntoView: true });
            this.view.focus();
          };
          item.addEventListener("click", go);
          item.addEventListener("keydown", (event) => {
            if (event.key === "Enter") go();
          });
        }
        return item;
      }),
    );
    this.ShowLineFinding();
  }

  // Said once when it changes, so that a screen reader does not repeat it at each key.
  private ShowLineFinding(): void {
    const state = this.view.state;
    const line = state.doc.lineAt(state.selection.main.head).number - 1;
    const said = this.findings.lines?.[line] ?? "";
    if (this.lineFinding.textContent !== said) this.lineFinding.textContent = said;
  }
}
