// An interpretation set by keys, as the formula window's builder sets one: the number of
// things, each name's thing, each letter's value, and each predicate's extension (a row of
// boxes for one place, a grid for two, a list of tuples for more); every box named for a screen
// reader as the atom it makes true ("R(1,2)"). It writes the interpretation's text at each change.
import { Element } from "./dom";

export interface Symbols {
  names: string[];
  predicates: { name: string; places: number }[];
  letters: string[];
}

interface Model {
  size: number;
  names: Map<string, number>;
  letters: Set<string>;
  tuples: Map<string, Set<string>>;  // each predicate's tuples, as "1,2"
}

const kMostThings = 6;

// The model a text of the builder's own form gives (domain, name = k, F = {...}, P = T); an
// empty one where it does not read.
function Read(text: string, symbols: Symbols): Model {
  const model: Model = { size: 1, names: new Map(), letters: new Set(), tuples: new Map() };
  for (const raw of text.split(/\n|;/)) {
    const line = raw.trim();
    const domain = /^domain:\s*(.*)$/.exec(line);
    if (domain) {
      model.size = Math.min(kMostThings, Math.max(1, domain[1].split(",").filter((t) => t.trim()).length));
      continue;
    }
    const set = /^(\w+)\s*=\s*(.*)$/.exec(line);
    if (!set) continue;
    const [, symbol, value] = set;
    if (symbols.names.includes(symbol)) model.names.set(symbol, Number(value) - 1);
    else if (symbols.letters.includes(symbol)) {
      if (value.trim() === "T") model.letters.add(symbol);
    } else if (symbols.predicates.some((p) => p.name === symbol)) {
      const tuples = new Set<string>();
      for (const found of value.matchAll(/<([^<>]*)>|(\d+)/g)) tuples.add((found[1] ?? found[2]).replace(/\s/g, ""));
      model.tuples.set(symbol, tuples);
    }
  }
  return model;
}

function Tuples(size: number, places: number): number[][] {
  let all: number[][] = [[]];
  for (let k = 0; k < places; ++k) all = all.flatMap((t) => Array.from({ length: size }, (_, i) => [...t, i + 1]));
  return all;
}

export class InterpretationBuilder {
  readonly element = Element("div", undefined, { class: "builder" });
  private model: Model;

  constructor(private readonly symbols: Symbols, start: string, private readonly onText: (text: string) => void) {
    this.model = Read(start, symbols);
    this.Draw();
  }

  // Taken again from a text the student wrote, where it reads.
  Load(text: string): void {
    this.model = Read(text, this.symbols);
    this.Draw();
  }

  Text(): string {
    const m = this.model;
    const lines = [`domain: ${Array.from({ length: m.size }, (_, i) => i + 1).join(", ")}`];
    for (const name of this.symbols.names) lines.push(`${name} = ${Math.min(m.names.get(name) ?? 0, m.size - 1) + 1}`);
    for (const p of this.symbols.predicates) {
      const kept = [...(m.tuples.get(p.name) ?? [])].filter((t) => t.split(",").every((v) => Number(v) <= m.size));
      lines.push(`${p.name} = {${kept.map((t) => (p.places === 1 ? t : `<${t}>`)).join(", ")}}`);
    }
    for (const letter of this.symbols.letters) lines.push(`${letter} = ${m.letters.has(letter) ? "T" : "F"}`);
    return lines.join("\n") + "\n";
  }

  private Changed(redraw = false): void {
    if (redraw) this.Draw();
    this.onText(this.Text());
  }

  private Draw(): void {
    const m = this.model;
    const parts: HTMLElement[] = [];
    const size = Element("input", undefined, { type: "number", min: "1", max: String(kMostThings), value: String(m.size), id: `things-${Math.random().toString(36).slice(2)}` }) as HTMLInputElement;
    size.addEventListener("change", () => {
      m.size = Math.min(kMostThings, Math.max(1, Number(size.value) || 1));
      this.Changed(true);
      (this.element.querySelector("input[type=number]") as HTMLElement | null)?.focus();
    });
    const sizeLabel = Element("label", "Number of things ", { for: size.id });
    parts.push(sizeLabel, size);
    for (const name of this.symbols.names) {
      const select = Element("select", undefined, { "aria-label": `The thing ${name} stands for` }) as HTMLSelectElement;
      for (let t = 1; t <= m.size; ++t) select.append(Element("option", String(t), { value: String(t) }));
      select.value = String(Math.min(m.names.get(name) ?? 0, m.size - 1) + 1);
      select.addEventListener("change", () => {
        m.names.set(name, Number(select.value) - 1);
        this.Changed();
      });
      const label = Element("label", `${name} = `);
      label.append(select);
      parts.push(label);
    }
    for (const letter of this.symbols.letters) {
      const box = Element("input", undefined, { type: "checkbox" }) as HTMLInputElement;
      box.checked = m.letters.has(letter);
      box.addEventListener("change", () => {
        if (box.checked) m.letters.add(letter);
        else m.letters.delete(letter);
        this.Changed();
      });
      const label = Element("label");
      label.append(box, ` ${letter} is true`);
      parts.push(label);
    }
    for (const p of this.symbols.predicates) {
      const tuples = m.tuples.get(p.name) ?? new Set<string>();
      m.tuples.set(p.name, tuples);
      const group = Element("fieldset");
      group.append(Element("legend", p.places === 1 ? `${p.name}: the things it is true of` : p.places === 2 ? `${p.name}: its pairs, from the row's thing to the column's` : `${p.name}: its tuples`));
      const box = (tuple: number[]) => {
        const key = tuple.join(",");
        const input = Element("input", undefined, { type: "checkbox", "aria-label": `${p.name}(${key})`, title: `${p.name}(${key})` }) as HTMLInputElement;
        input.checked = tuples.has(key);
        input.addEventListener("change", () => {
          if (input.checked) tuples.add(key);
          else tuples.delete(key);
          this.Changed();
        });
        return input;
      };
      if (p.places === 1) {
        for (const [t] of Tuples(m.size, 1)) {
          const label = Element("label");
          label.append(box([t]), ` ${t} `);
          group.append(label);
        }
      } else if (p.places === 2) {
        const table = Element("table", undefined, { role: "grid", "aria-label": `${p.name}: pairs` });
        const head = Element("tr");
        head.append(Element("th", ""), ...Array.from({ length: m.size }, (_, i) => Element("th", String(i + 1), { scope: "col" })));
        table.append(head);
        for (let a = 1; a <= m.size; ++a) {
          const row = Element("tr");
          row.append(Element("th", String(a), { scope: "row" }));
          for (let b = 1; b <= m.size; ++b) {
            const cell = Element("td");
            cell.append(box([a, b]));
            row.append(cell);
          }
          table.append(row);
        }
        group.append(table);
      } else {
        const input = Element("input", undefined, { "aria-label": `${p.name}: its tuples`, placeholder: "<1,2,1>, <2,2,2>" }) as HTMLInputElement;
        input.value = [...tuples].map((t) => `<${t}>`).join(", ");
        input.addEventListener("input", () => {
          tuples.clear();
          for (const found of input.value.matchAll(/<([^<>]*)>/g)) tuples.add(found[1].replace(/\s/g, ""));
          this.Changed();
        });
        group.append(input);
      }
      parts.push(group);
    }
    this.element.replaceChildren(...parts);
  }
}
