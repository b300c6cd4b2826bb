// The page: the formula view and the practice view over one engine in a worker, the course's
// chapters and any sheet a student picks, the work kept offline by a service worker.
import { StartEngine } from "./engine";
import { Chapters, PublishedSheet } from "./published";
import { FormulaView } from "./formula_view";
import { AnswersFile, PracticeView } from "./practice_view";
import { TeacherView } from "./teacher_view";

const engine = StartEngine();
const formula = new FormulaView(engine);
const practice = new PracticeView(engine);
new TeacherView(engine);

const views = ["formula", "practice", "teacher", "keys"] as const;
type View = (typeof views)[number];

function Show(view: View): void {
  for (const each of views) {
    (document.getElementById(`${each}-view`) as HTMLElement).hidden = each !== view;
    document.getElementById(`to-${each}`)?.setAttribute("aria-current", each === view ? "page" : "false");
  }
  if (view === "formula") formula.Focus();
  if (view === "practice") (document.getElementById("exercises") as HTMLElement).focus();
}

for (const view of views) document.getElementById(`to-${view}`)?.addEventListener("click", () => Show(view));

async function OpenPublished(name: string): Promise<void> {
  const text = await PublishedSheet(name);
  if (text === undefined) {
    (document.getElementById("practice-status") as HTMLElement).textContent = `no sheet ${name} beside the page`;
    return;
  }
  if (await practice.Open(name, text)) Show("practice");
}

practice.onChecked = () => void ListCourse();

// The course's chapters, each with the student's progress kept in this browser: how many of
// its exercises the kept answers get right, as the desktop grades them.
async function ListCourse(): Promise<void> {
  const chapters = await Chapters();
  const list = document.getElementById("chapters") as HTMLElement;
  const items = chapters.map(({ file, title }) => {
    const item = document.createElement("li");
    const open = document.createElement("button");
    open.type = "button";
    open.textContent = title;
    open.addEventListener("click", () => void OpenPublished(file));
    const bar = document.createElement("progress");
    bar.setAttribute("aria-label", `${title}: progress`);
    const words = document.createElement("span");
    item.append(open, " ", bar, " ", words);
    return { file, bar, words, item };
  });
  list.replaceChildren(...items.map((i) => i.item));
  await engine.ready;
  for (const { file, bar, words } of items) {
    const { right, count } = await practice.Progress(file, (await PublishedSheet(file)) ?? "");
    bar.max = count;
    bar.value = right;
    words.textContent = `${right} of ${count} right`;
  }
}

function Download(name: string, text: string): void {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([text], { type: "application/json" }));
  link.download = name;
  link.click();
  URL.revokeObjectURL(link.href);
}

async function ReadPicked(input: HTMLInputElement): Promise<{ name: string; text: string } | undefined> {
  const file = input.files?.[0];
  if (!file) return undefined;
  const text = await file.text();
  input.value = "";
  return { name: file.name, text };
}

const sheetFile = document.getElementById("sheet-file") as HTMLInputElement;
sheetFile.addEventListener("change", async () => {
  const picked = await ReadPicked(sheetFile);
  if (picked) await practice.Open(picked.name, picked.text);
});

const answersFile = document.getElementById("answers-file") as HTMLInputElement;
answersFile.addEventListener("change", async () => {
  const picked = await ReadPicked(answersFile);
  if (!picked) return;
  const status = document.getElementById("practice-status") as HTMLElement;
  let answers: AnswersFile;
  try {
    answers = JSON.parse(picked.text) as AnswersFile;
  } catch (error) {
    status.textContent = `${picked.name}: not an answers file (${(error as Error).message})`;
    return;
  }
  if (answers.sheet === practice.SheetName) {
    await practice.Reopen(answers);
    return;
  }
  const text = await PublishedSheet(answers.sheet);
  if (text === undefined) {
    status.textContent = `${picked.name} answers ${answers.sheet}: open that sheet first`;
    return;
  }
  if (await practice.Open(answers.sheet, text, answers)) Show("practice");
});

function SaveAnswers(): void {
  if (!practice.SheetName) return;
  Download(practice.SheetName.replace(/\.sheet$/, "") + ".answers", practice.Text());
}
document.getElementById("save-answers")?.addEventListener("click", SaveAnswers);

// The page's keys; none that a browser keeps for itself (F5, Ctrl+W, Ctrl+N, Ctrl+T).
document.addEventListener("keydown", (event) => {
  if (event.ctrlKey && event.key === "Enter" && !(document.getElementById("practice-view") as HTMLElement).hidden) {
    event.preventDefault();
    void practice.Check();
  } else if (event.ctrlKey && !event.shiftKey && event.key.toLowerCase() === "s" && practice.SheetName) {
    event.preventDefault();
    SaveAnswers();
  }
});

void engine.ready.then(() => document.body.setAttribute("data-ready", "true"));
void ListCourse();
const published = new URLSearchParams(location.search).get("sheet");
if (published) void OpenPublished(published.endsWith(".sheet") ? published : `${published}.sheet`);
else Show("formula");

if ("serviceWorker" in navigator && location.protocol !== "file:") void navigator.serviceWorker.register("sw.js");
