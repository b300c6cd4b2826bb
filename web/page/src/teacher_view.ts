// The teacher's view: a sheet and the class's answers files picked from the machine (nothing
// leaves it), graded as --grade grades them, in any of its reports, with a roster; and a sheet
// being written, checked as --check-sheet checks it.
import { Engine } from "./engine";

interface ClassAnswer {
  ok: boolean;
  error?: string;
  output?: string;
  said?: string;
}

const kExtensions: Record<string, string> = { text: "txt", csv: "csv", json: "json", report: "html", moodle: "csv", canvas: "csv" };

async function Picked(input: HTMLInputElement): Promise<{ name: string; text: string }[]> {
  return Promise.all([...(input.files ?? [])].map(async (file) => ({ name: file.name, text: await file.text() })));
}

export class TeacherView {
  private readonly sheet = document.getElementById("class-sheet") as HTMLInputElement;
  private readonly answers = document.getElementById("class-answers") as HTMLInputElement;
  private readonly roster = document.getElementById("class-roster") as HTMLInputElement;
  private readonly format = document.getElementById("class-format") as HTMLSelectElement;
  private readonly said = document.getElementById("class-said") as HTMLElement;
  private readonly shown = document.getElementById("class-report") as HTMLElement;
  private output = "";

  constructor(private readonly engine: Engine) {
    document.getElementById("grade-class")?.addEventListener("click", () => void this.Grade());
    document.getElementById("save-report")?.addEventListener("click", () => this.Save());
    document.getElementById("check-sheet")?.addEventListener("click", () => void this.CheckSheet());
  }

  private async Grade(): Promise<void> {
    const [sheet] = await Picked(this.sheet);
    if (!sheet) {
      this.said.textContent = "pick the sheet first";
      return;
    }
    const files = await Picked(this.answers);
    const [roster] = await Picked(this.roster);
    const graded = await this.engine.call<ClassAnswer>(
      "lt_class", [sheet.text, sheet.name, JSON.stringify(files), this.format.value, roster?.text ?? ""], 120000);
    if (!graded.ok) {
      this.said.textContent = graded.error ?? "";
      return;
    }
    this.output = graded.output ?? "";
    this.said.textContent = graded.said || `${files.length} answers files graded`;
    if (this.format.value === "report") {
      const frame = document.createElement("iframe");
      frame.title = "Class report";
      frame.setAttribute("sandbox", "");
      frame.srcdoc = this.output;
      this.shown.replaceChildren(frame);
    } else {
      const text = document.createElement("pre");
      text.textContent = this.output;
      text.tabIndex = 0;
      text.setAttribute("aria-label", "Report");
      this.shown.replaceChildren(text);
    }
  }

  private Save(): void {
    if (!this.output) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([this.output], { type: "text/plain" }));
    link.download = `grades.${kExtensions[this.format.value] ?? "txt"}`;
    link.click();
    URL.revokeObjectURL(link.href);
  }

  private async CheckSheet(): Promise<void> {
    const [sheet] = await Picked(document.getElementById("written-sheet") as HTMLInputElement);
    const list = document.getElementById("sheet-findings") as HTMLElement;
    if (!sheet) return;
    const checked = await this.engine.call<{ ok: boolean; error?: string; lines?: string[] }>("lt_check_sheet", [sheet.text, sheet.name]);
    list.replaceChildren(...(checked.lines ?? [checked.error ?? ""]).map((line) => {
      const item = document.createElement("li");
      item.textContent = line;
      return item;
    }));
  }
}
