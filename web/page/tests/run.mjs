// The page in Debian's Chromium, driven by keys through Playwright, against the desktop
// program's own answers: a formula's verdict and rows, a table exercise answered wrongly then
// rightly with the desktop's findings, answers kept across a reload, the saved answers file
// graded by the desktop to the page's own report, the course offline once loaded, and an
// accessibility audit (axe-core) of each view.
//   node tests/run.mjs SITE PROGRAM
import { execFileSync, spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import { createRequire } from "node:module";
import { chromium } from "playwright-core";

const [site, program] = process.argv.slice(2).map((p) => resolve(p));
const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".json": "application/json", ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json", ".sheet": "text/plain" };

function Serve() {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = join(site, path.endsWith("/") ? path + "index.html" : path);
    try {
      const body = readFileSync(file);
      response.writeHead(200, { "content-type": types[extname(file)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

let failed = 0;
let passed = 0;
function Expect(what, ok, detail = "") {
  if (ok) ++passed;
  else {
    ++failed;
    console.log(`FAILED: ${what}${detail ? `\n  ${detail}` : ""}`);
  }
}

const work = mkdtempSync(join(tmpdir(), "page-test-"));
const server = await Serve();
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const context = await browser.newContext({ acceptDownloads: true });
const page = await context.newPage();
const errors = [];
page.on("pageerror", (error) => errors.push(error.message));

async function Audit(view) {
  await page.addScriptTag({ content: axeSource });
  const result = await page.evaluate(async () => await window.axe.run(document, { resultTypes: ["violations"] }));
  Expect(`no accessibility violation in the ${view} view`, result.violations.length === 0,
    result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`).join("; "));
}

// The formula view: the verdict line as the window writes it, the marked row, and a table of
// 20 letters drawn only where it is seen.
await page.goto(`${origin}/index.html`);
await page.waitForSelector("body[data-ready=true]");
Expect("the formula field has the focus", await page.evaluate(() => document.activeElement?.id === "formula"));
await page.keyboard.type("A -> B, ~A |= ~B");
await page.waitForFunction(() => document.querySelectorAll("#table-rows [role=row]").length === 4);
Expect("the verdict line", (await page.textContent("#verdict")) === "✘ Invalid argument: 1 counterexample in 4 rows, first at A=F B=T.",
  await page.textContent("#verdict"));
const marked = await page.$$eval("#table-rows [role=row].marked", (rows) => rows.map((r) => r.getAttribute("aria-label")));
Expect("the counterexample row is marked", JSON.stringify(marked) === JSON.stringify(["row 2: a counterexample"]), JSON.stringify(marked));
await page.keyboard.press("End");
await page.keyboard.type(" &");
await page.waitForFunction(() => document.querySelector("#verdict")?.className === "fault");
Expect("a malformed formula is told where", (await page.textContent("#verdict")).startsWith("column "), await page.textContent("#verdict"));
await page.fill("#formula", "");
const twenty = Array.from({ length: 20 }, (_, i) => `P${i + 1}`).join(" | ");
await page.keyboard.type(twenty);
await page.waitForFunction(() => document.querySelector("#table")?.getAttribute("aria-rowcount") === "1048577");
// The rows are drawn in the frame after the count is set.
await page.waitForFunction(() => document.querySelectorAll("#table-rows [role=row]").length > 0);
const drawn = await page.locator("#table-rows [role=row]").count();
Expect("20 letters draw only the rows in sight", drawn > 0 && drawn < 60, `${drawn} rows drawn`);
await page.$eval("#table-rows", (rows) => { rows.scrollTop = rows.scrollHeight; });
await page.waitForFunction(() => document.querySelector("#table-rows [aria-rowindex='1048577']"));
Expect("the last row is reached by scrolling", (await page.textContent("#table-rows [aria-rowindex='1048577']")).startsWith("TTTT"));
// A first-order argument: the desktop's verdict, why there is no table, the countermodel drawn
// and each sentence's value there with its reason.
await page.fill("#formula", "");
const firstOrder = "forall x (Fx -> Gx), Gb |= Fb";
await page.keyboard.type(firstOrder);
await page.waitForFunction(() => document.querySelector("#verdict")?.textContent?.startsWith("✘ Invalid"));
const desktopLine = spawnSync(program, ["--check", firstOrder], { encoding: "utf8" }).stdout.trim();
Expect("a first-order verdict is the desktop's", (await page.textContent("#verdict")) === `✘ I${desktopLine.slice(1)}`, `${await page.textContent("#verdict")} / ${desktopLine}`);
Expect("a first-order question says why it has no table", (await page.isHidden("#table")) && (await page.textContent("#no-table")).startsWith("A first-order question has no truth table"));
const values = await page.$$eval("#models .model-sentences > li", (items) => items.map((i) => i.className));
Expect("the countermodel makes the premises true and the conclusion false", JSON.stringify(values) === JSON.stringify(["sentence-true", "sentence-true", "sentence-false"]), JSON.stringify(values));
Expect("the countermodel is drawn and named for a screen reader", (await page.getAttribute(".model-drawing", "aria-label")).startsWith("Drawing: 1 (b) is G"),
  await page.getAttribute(".model-drawing", "aria-label"));

// The interpretation built by keys: the conclusion's value follows its box.
await page.focus("#builder input[aria-label='F(1)']");
await page.keyboard.press("Space");
await page.waitForFunction(() => [...document.querySelectorAll("#builder .model-sentences > li")].some((li) => li.firstChild?.textContent === "F(b): true"));
Expect("a box of the builder changes the sentence's value", true);

// Compare with, the normal forms and the truth tree, as the formula window gives them.
await page.fill("#formula", "");
await page.keyboard.type("(A -> B) & (B V C)");
await page.focus("#forms-panel summary");
await page.keyboard.press("Enter");
await page.waitForFunction(() => document.querySelectorAll("#forms dd").length === 5);
const minimal = await page.$$eval("#forms dd code", (codes) => codes.map((c) => c.textContent));
const desktopMinimal = execFileSync(program, ["--normal-form", "min-dnf", "--symbols", "logic", "(A -> B) & (B V C)"], { encoding: "utf8" }).trim();
Expect("the minimal DNF is the desktop's", minimal[3] === desktopMinimal, `${minimal[3]} / ${desktopMinimal}`);
Expect("a minimal form says it is proven minimal", (await page.textContent("#forms dd:nth-of-type(4)")).endsWith("proven minimal)"));
await page.focus("#compare");
await page.keyboard.type("(~A V B) & (C V B)");
await page.waitForFunction(() => document.querySelector("#verdict")?.textContent?.startsWith("✔ Equivalent"));
Expect("Compare with asks whether the two are equivalent", true);
Expect("normal forms are of one formula", (await page.textContent("#forms-said")).startsWith("Normal forms are of one formula"));
await page.focus("#tree-panel summary");
await page.keyboard.press("Enter");
await page.waitForFunction(() => document.querySelector("#tree-said")?.textContent?.startsWith("The tree closes"));
Expect("the tree is drawn with its ends closed", (await page.locator("#tree-drawing svg .tree-closed").count()) > 0 && (await page.locator("#tree-drawing svg .tree-open").count()) === 0);
await page.fill("#compare", "");
await page.fill("#formula", "");
await page.keyboard.type("A -> B, B |= A");
await page.waitForFunction(() => document.querySelector("#tree-said")?.textContent?.startsWith("The tree stays open"));
Expect("an open branch is told with its row", (await page.textContent("#tree-open li")).includes("A=F B=T"), await page.textContent("#tree-open li"));
// A first-order question's tree, as the formula window grows it: each ∀ node with its name.
await page.fill("#formula", "");
await page.keyboard.type("forall x (Fx -> Gx), Fa |= Ga");
await page.waitForFunction(() => document.querySelector("#tree-said")?.textContent?.startsWith("The first-order tree closes"));
const firstOrderBoxes = await page.$$eval("#tree-drawing svg .tree-node", (nodes) => nodes.map((n) => n.textContent));
Expect("a first-order tree is drawn with the name each ∀ takes", firstOrderBoxes.some((label) => label.endsWith("\u2200 1 a")), JSON.stringify(firstOrderBoxes));
await page.focus("#formula");
await Audit("formula");

// A table exercise of the course, answered wrongly, then rightly, by keys.
await page.goto(`${origin}/index.html?sheet=01-connectives`);
await page.waitForSelector("#exercises [role=option]");
await page.fill("#student", "Ana Novak");
await page.click("#exercises [aria-selected=true]");
await page.keyboard.press("Enter");
const firstCell = await page.evaluate(() => document.activeElement?.getAttribute("aria-label"));
Expect("Enter on an exercise goes to its first cell", firstCell === "row 1, ~A", firstCell);
await page.keyboard.type("tt");
await page.keyboard.press("Control+Enter");
await page.waitForFunction(() => document.querySelectorAll("#findings li").length > 1);
const wrong = await page.$$eval("#findings li", (items) => items.map((i) => i.textContent));
await page.keyboard.press("Control+s").catch(() => {});
const download = await Promise.all([page.waitForEvent("download"), page.click("#save-answers")]).then(([d]) => d);
const saved = join(work, "01-connectives.answers");
await download.saveAs(saved);
const desktopText = execFileSync(program, ["--grade", join(site, "sheets/01-connectives.sheet"), saved, "--format", "text"], { encoding: "utf8" }).split("\n");
const start = desktopText.findIndex((line) => line.startsWith("  1.1 "));
const desktopLines = desktopText.slice(start + 1).filter((line, i, all) => all.slice(0, i + 1).every((l) => l.startsWith("    "))).map((l) => l.slice(4));
Expect("a wrong table gets the desktop's findings", JSON.stringify(wrong.slice(1)) === JSON.stringify(desktopLines),
  `page ${JSON.stringify(wrong)}, desktop ${JSON.stringify(desktopLines)}`);
Expect("a wrong table is told its points", wrong[0] !== "2 of 2 points" && / of \d+ points$/.test(wrong[0]), wrong[0]);

// The saved file, graded by the desktop, gives the page's own report.
const desktopJson = JSON.parse(execFileSync(program, ["--grade", join(site, "sheets/01-connectives.sheet"), saved, "--format", "json"], { encoding: "utf8" }));
const pageJson = await page.evaluate(async ([sheet, answers]) => {
  const text = await (await fetch(`sheets/${sheet}`)).text();
  return new Promise((done) => {
    const worker = new Worker("worker.js");
    worker.onmessage = (event) => {
      if (event.data.ready) worker.postMessage({ id: 1, name: "lt_grade", args: [text, sheet, answers, "01-connectives.answers"] });
      else done(event.data.result.report);
    };
  });
}, ["01-connectives.sheet", readFileSync(saved, "utf8")]);
desktopJson.sheet = pageJson.sheet;
for (const student of desktopJson.students) student.file = "01-connectives.answers";
Expect("the desktop grades the saved file as the page does", JSON.stringify(Sorted(desktopJson)) === JSON.stringify(Sorted(pageJson)),
  `desktop ${JSON.stringify(desktopJson).slice(0, 300)}\npage ${JSON.stringify(pageJson).slice(0, 300)}`);

// Put right by keys: F on the first row, then Tab to the verdict and the arrows to "contingent".
await page.focus("[aria-label='row 1, ~A']");
await page.keyboard.type("f");
await page.keyboard.press("Tab");
await page.keyboard.press("ArrowDown");
await page.keyboard.press("ArrowDown");
Expect("the verdict is chosen by keys", await page.isChecked("input[name='verdict-1.1'][value=contingent]"));
await page.keyboard.press("Control+Enter");
await page.waitForFunction(() => document.querySelector("#findings li")?.textContent?.match(/^(\d+) of \1 points/), null, { timeout: 5000 })
  .catch(() => {});
const right = await page.$$eval("#findings li", (items) => items.map((i) => i.textContent));
Expect("the table put right earns its points", /^(\d+) of \1 points$/.test(right[0]), JSON.stringify(right));
await page.waitForFunction(() => document.querySelector("#exercise-0")?.getAttribute("data-state") === "right");
Expect("the exercise is listed as right and the next as not started",
  (await page.getAttribute("#exercise-1", "data-state")) === "not started");
// Show answer fills in the true answer, which earns nothing.
page.once("dialog", (dialog) => void dialog.accept());
await page.focus("#exercises");
await page.keyboard.press("ArrowDown");
await page.click("text=Show answer");
await page.waitForFunction(() => document.querySelector("[aria-label='row 1, A & B']")?.value === "T");
await page.keyboard.press("Control+Enter");
await page.waitForFunction(() => /^\d+ of \d+ points$/.test(document.querySelector("#findings li")?.textContent ?? ""));
const shown = await page.$$eval("#findings li", (items) => items.map((i) => i.textContent));
Expect("a shown answer earns nothing", shown[0].startsWith("0 of ") && shown.some((line) => line.includes("shown")), JSON.stringify(shown));
await page.focus("#exercises");
await page.keyboard.press("ArrowUp");
await Audit("practice");
// The README's picture of the page, when asked for.
if (process.env.PAGE_SCREENSHOT) await page.screenshot({ path: process.env.PAGE_SCREENSHOT, fullPage: true });
await page.waitForFunction(() => document.querySelector("#chapters li span")?.textContent === "1 of 18 right", null, { timeout: 5000 }).catch(() => {});
Expect("the course shows the chapter's progress", (await page.textContent("#chapters li span")) === "1 of 18 right",
  await page.textContent("#chapters li span"));

// A tree exercise's hint, as the tree window gives it; then the tree typed by keys with a wrong
// branch, marked at its row as the desktop's --check-tree finds it, and put right.
await page.goto(`${origin}/index.html?sheet=07-truth-trees`);
await page.waitForSelector("#exercises [role=option]");
await page.click("text=Hint");
await page.waitForSelector("#findings li");
const hint = await page.textContent("#findings li");
Expect("a tree's hint names the next step", hint.startsWith("Hint: ") && hint.length > 12, hint);
await page.focus("#exercises");
await page.keyboard.press("Enter");
await page.keyboard.press("Control+End");
const treeLines = ["1 P -> Q ✓ :SM", "2 P :SM", "3 ~Q :SM", "4 L ~P :-> 1", "4 R Q :-> 1", "L x 2 4", "R x 3 4"];
await page.keyboard.type(treeLines.join("\n").replace("4 R Q :-> 1", "4 R P :-> 1"));
await page.waitForFunction(() => document.querySelectorAll(".cm-marks .mark-ok").length >= 5);
const wrongTree = join(work, "wrong.tree");
writeFileSync(wrongTree, `tree: P -> Q, P |= Q\n${treeLines.join("\n").replace("4 R Q :-> 1", "4 R P :-> 1")}\n`);
const desktopTree = JSON.parse(spawnSync(program, ["--check-tree", wrongTree, "--format", "json"], { encoding: "utf8" }).stdout)[0];
const wrongNode = desktopTree.nodes.find((n) => n.status !== "ok");
// A mark's line: the text line level with it.
const wrongLines = await page.evaluate(() => {
  const lines = [...document.querySelectorAll(".work-editor .cm-line")];
  return [...document.querySelectorAll(".cm-marks .cm-gutterElement")].filter((c) => c.textContent.includes("✗"))
    .map((c) => lines.findIndex((l) => Math.abs(l.getBoundingClientRect().top - c.getBoundingClientRect().top) < 3));
});
Expect("the tree's wrong node is marked at its line", wrongNode && wrongLines.includes(wrongNode.line - 1) , `${JSON.stringify(wrongLines)} / ${JSON.stringify(wrongNode)}`);
const treeFindings = await page.$$eval("[aria-label='Tree findings'] li", (l) => l.map((i) => i.textContent));
Expect("the tree's findings are the desktop's", treeFindings.some((t) => t.endsWith(wrongNode.message)), JSON.stringify(treeFindings) + JSON.stringify(await page.$$eval(".work-editor .cm-line", (l) => l.map((i) => i.textContent))));
await page.keyboard.press("Control+Home");
for (let i = 0; i < 5; ++i) await page.keyboard.press("ArrowDown");
await page.keyboard.press("End");
for (let i = 0; i < 7; ++i) await page.keyboard.press("Backspace");
await page.keyboard.type("Q :-> 1");
await page.waitForFunction(() => document.querySelector(".work-summary")?.textContent?.startsWith("Complete and right"));
await page.keyboard.press("Control+Enter");
await page.waitForFunction(() => /^(\d+) of \1 points$/.test(document.querySelector("#findings li")?.textContent ?? ""), null, { timeout: 5000 }).catch(() => {});
Expect("the tree put right earns its points", /^(\d+) of \1 points$/.test(await page.textContent("#findings li")), await page.textContent("#findings li"));
await Audit("tree");

// A partial row by keys: a wrong row first, then one where the formula has the asked value.
await page.goto(`${origin}/index.html?sheet=05-partial-tables`);
await page.waitForSelector("#exercises [role=option]");
await page.focus("#exercises");
await page.keyboard.press("Enter");
await page.keyboard.type("T");
await page.keyboard.press("Tab");
await page.keyboard.type("T");
await page.keyboard.press("Control+Enter");
await page.waitForFunction(() => /points$/.test(document.querySelector("#findings li")?.textContent ?? ""));
Expect("a row where A -> B is true is no answer to = F", (await page.textContent("#findings li")).startsWith("0 of "));
await page.keyboard.press("Backspace");
await page.keyboard.type("F");
await page.keyboard.press("Control+Enter");
await page.waitForFunction(() => /^(\d+) of \1 points$/.test(document.querySelector("#findings li")?.textContent ?? ""), null, { timeout: 5000 }).catch(() => {});
Expect("the row A=T B=F earns its points", /^(\d+) of \1 points$/.test(await page.textContent("#findings li")), await page.textContent("#findings li"));

// A symbolization written with the connectives' buttons, by keys: too weak first, then right.
await page.goto(`${origin}/index.html?sheet=06-symbolization`);
await page.waitForSelector("#exercises [role=option]");
await page.focus("#exercises");
await page.keyboard.press("Enter");
await page.keyboard.type("S");
await page.keyboard.press("Tab");
await page.keyboard.press("Tab");
await page.keyboard.press("Tab");
Expect("Tab reaches the button that writes or", (await page.evaluate(() => document.activeElement?.getAttribute("aria-label"))) === "Write or");
await page.keyboard.press("Enter");
await page.keyboard.type("W");
Expect("the button writes its symbol at the cursor", (await page.inputValue("#symbolize-formula")) === "S∨W", await page.inputValue("#symbolize-formula"));
await page.keyboard.press("Control+Enter");
await page.waitForFunction(() => /points$/.test(document.querySelector("#findings li")?.textContent ?? ""));
const weak = await page.$$eval("#findings li", (items) => items.map((i) => i.textContent));
Expect("a too weak symbolization is told so", weak[0].startsWith("0 of ") && weak.some((line) => line.includes("too weak")), JSON.stringify(weak));
await page.fill("#symbolize-formula", "");
await page.keyboard.type("S & W");
await page.keyboard.press("Control+Enter");
await page.waitForFunction(() => /^(\d+) of \1 points$/.test(document.querySelector("#findings li")?.textContent ?? ""), null, { timeout: 5000 }).catch(() => {});
Expect("the right symbolization earns its points", /^(\d+) of \1 points$/.test(await page.textContent("#findings li")), await page.textContent("#findings li"));

// A first-order model exercise: an interpretation typed, wrong first, then one where all hold.
await page.goto(`${origin}/index.html?sheet=11-interpretations`);
await page.waitForSelector("#exercises [role=option]");
await page.focus("#exercises");
for (let i = 0; i < 6; ++i) await page.keyboard.press("ArrowDown");
await page.keyboard.press("Enter");
Expect("Enter on a model exercise goes to its builder", await page.evaluate(() => document.activeElement?.getAttribute("type")) === "number");
await page.focus("#interpretation");
await page.keyboard.type("domain: 1\na = 1\nF = {1}\nG = {1}");
Expect("the builder follows the text typed", await page.isChecked("[aria-label='G(1)']"));
await page.keyboard.press("Control+Enter");
await page.waitForFunction(() => /points$/.test(document.querySelector("#findings li")?.textContent ?? ""));
const modelFindings = await page.$$eval("#findings li", (items) => items.map((i) => i.textContent));
Expect("a model where a sentence fails names it", modelFindings[0] === "0 of 2 points" && modelFindings[1] === "¬G(a) is false there: G(a) is true",
  JSON.stringify(modelFindings));
// Put right by the builder: G's box cleared by keys.
await page.focus("[aria-label='G(1)']");
await page.keyboard.press("Space");
await page.keyboard.press("Control+Enter");
await page.waitForFunction(() => document.querySelector("#findings li")?.textContent === "2 of 2 points", null, { timeout: 5000 }).catch(() => {});
Expect("a model where every sentence holds earns its points", (await page.textContent("#findings li")) === "2 of 2 points", await page.textContent("#findings li"));
await Audit("first-order practice");

// A proof typed by keys in its editor: each line marked in the margin as the desktop checks it,
// the current line's finding said, then put right and complete.
await page.goto(`${origin}/index.html?sheet=08-natural-deduction`);
await page.waitForSelector("#exercises [role=option]");
await page.focus("#exercises");
await page.keyboard.press("Enter");
Expect("Enter on a proof exercise goes to its editor", await page.evaluate(() => document.activeElement?.getAttribute("aria-label")) === "Proof");
await page.keyboard.press("Control+End");
await page.keyboard.type("A & B :PR\nA :->E 1");
await page.waitForFunction(() => document.querySelectorAll(".cm-marks .mark-wrong").length === 1);
const proofText = "proof: A & B |- A\nA & B :PR\nA :->E 1\n";
const proofFile = join(work, "wrong.proof");
writeFileSync(proofFile, proofText);
const desktopProof = JSON.parse(spawnSync(program, ["--proof", proofFile, "--format", "json"], { encoding: "utf8" }).stdout);
const desktopStep = desktopProof[0].lines[1];
const lineSaid = await page.textContent(".line-finding");
Expect("the current line's finding is the desktop's", desktopStep.status !== "ok" && lineSaid.startsWith("Step 2: ") && lineSaid.endsWith(desktopStep.message),
  `${lineSaid} / ${JSON.stringify(desktopStep)}`);
Expect("the proof's findings name the step", (await page.textContent("[aria-label='Proof findings'] li")).startsWith("Step 2: "));
for (let i = 0; i < 5; ++i) await page.keyboard.press("Backspace");
await page.keyboard.type("&E 1");
await page.waitForFunction(() => document.querySelector(".work-summary")?.textContent?.startsWith("Complete"));
Expect("the proof put right has no wrong mark", (await page.locator(".cm-marks .mark-wrong").count()) === 0 && (await page.locator(".cm-marks .mark-ok").count()) === 2);
await page.keyboard.press("Control+Enter");
await page.waitForFunction(() => /^(\d+) of \1 points$/.test(document.querySelector("#findings li")?.textContent ?? ""), null, { timeout: 5000 }).catch(() => {});
Expect("the complete proof earns its points", /^(\d+) of \1 points$/.test(await page.textContent("#findings li")), await page.textContent("#findings li"));
await Audit("proof");

// A first-order proof: a quantifier rule misused is named at its step as the desktop names it,
// then put right.
await page.goto(`${origin}/index.html?sheet=13-first-order-proofs`);
await page.waitForSelector("#exercises [role=option]");
await page.focus("#exercises");
await page.keyboard.press("Enter");
await page.keyboard.press("Control+End");
// The quantifier's button writes at the cursor and gives the editor its focus back.
await page.click("button[aria-label='Write for all']");
await page.keyboard.type("x F(x) :PR\nF(a) :EI 1");
await page.waitForFunction(() => document.querySelectorAll(".cm-marks .mark-wrong").length === 1);
const firstOrderFile = join(work, "first-order.proof");
writeFileSync(firstOrderFile, "proof: forall x F(x) |- F(a)\nforall x F(x) :PR\nF(a) :EI 1\n");
const desktopFirstOrder = JSON.parse(spawnSync(program, ["--proof", firstOrderFile, "--format", "json"], { encoding: "utf8" }).stdout)[0].lines[1];
const firstOrderSaid = await page.textContent(".line-finding");
Expect("a first-order step's finding is the desktop's", desktopFirstOrder.message.startsWith("\u2203I:") && firstOrderSaid.endsWith(desktopFirstOrder.message),
  `${firstOrderSaid} / ${JSON.stringify(desktopFirstOrder)}`);
for (let i = 0; i < 4; ++i) await page.keyboard.press("Backspace");
await page.keyboard.type("AE 1");
await page.waitForFunction(() => document.querySelector(".work-summary")?.textContent?.startsWith("Complete"), null, { timeout: 5000 }).catch(() => {});
Expect("the first-order proof put right is complete", (await page.textContent(".work-summary")).startsWith("Complete"), await page.textContent(".work-summary"));
await Audit("first-order proof");

await page.goto(`${origin}/index.html?sheet=01-connectives`);
await page.waitForSelector("#exercises [role=option]");

// The teacher's view: the test class graded to the grade book the desktop writes, its report
// shown, and a sheet checked as --check-sheet checks it.
const classFolder = resolve(new URL("../../../tests/cli/class", import.meta.url).pathname);
const students = ["ana", "ben", "cleo", "dan"].map((name) => join(classFolder, `${name}.answers`));
await page.click("#to-teacher");
await page.setInputFiles("#class-sheet", join(classFolder, "quiz.sheet"));
await page.setInputFiles("#class-answers", students);
await page.setInputFiles("#class-roster", join(classFolder, "roster.csv"));
await page.selectOption("#class-format", "csv");
await page.click("#grade-class");
await page.waitForSelector("#class-report pre");
const desktopCsv = execFileSync(program, ["--grade", "quiz.sheet", ...students.map((s) => s.split("/").pop()), "--format", "csv", "--roster", "roster.csv"],
  { cwd: classFolder, encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
const pageCsv = await page.textContent("#class-report pre");
Expect("the class's grade book is the desktop's", pageCsv === desktopCsv, `page ${JSON.stringify(pageCsv.slice(0, 200))}\ndesktop ${JSON.stringify(desktopCsv.slice(0, 200))}`);
await page.selectOption("#class-format", "report");
await page.click("#grade-class");
await page.waitForSelector("#class-report iframe");
Expect("the class report is shown", (await page.frameLocator("#class-report iframe").locator("body").textContent()).includes("Ana Novak"));
await page.setInputFiles("#written-sheet", join(classFolder, "quiz.sheet"));
await page.focus("#check-sheet");
await page.keyboard.press("Enter");
await page.waitForSelector("#sheet-findings li");
const desktopCheck = execFileSync(program, ["--check-sheet", "quiz.sheet"], { cwd: classFolder, encoding: "utf8" }).trim().split("\n");
Expect("a sheet is checked as --check-sheet checks it", JSON.stringify(await page.$$eval("#sheet-findings li", (l) => l.map((i) => i.textContent))) === JSON.stringify(desktopCheck));
await Audit("teacher");
await page.click("#to-practice");

// Kept across a reload.
await page.reload();
await page.waitForSelector("#exercises [role=option]");
await page.waitForFunction(() => document.querySelector("[aria-label='row 1, ~A']")?.value === "F", null, { timeout: 5000 }).catch(() => {});
Expect("the answers are kept across a reload", (await page.inputValue("[aria-label='row 1, ~A']")) === "F" &&
  (await page.isChecked("input[name='verdict-1.1'][value=contingent]")));
Expect("the student's name is kept", (await page.inputValue("#student")) === "Ana Novak");

// Offline: the server gone, the page and its course still open and answer.
await page.evaluate(async () => { await navigator.serviceWorker.ready; });
await page.reload();
await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
server.close();
server.closeAllConnections?.();
await context.setOffline(true);
await page.goto(`${origin}/index.html?sheet=01-connectives`);
await page.waitForSelector("#exercises [role=option]");
await page.click("#to-formula");
await page.keyboard.type("A V ~A");
await page.waitForFunction(() => document.querySelector("#verdict")?.textContent?.startsWith("✔ Tautology"));
Expect("offline, the page still answers", true);
await page.click("#to-keys");
await Audit("keys");

// Opened from a folder: no server, no worker; the engine and the course are read by script tags.
await context.setOffline(false);
const folderPage = await context.newPage();
folderPage.on("pageerror", (error) => errors.push(`file://: ${error.message}`));
await folderPage.goto(`file://${site}/index.html`);
await folderPage.waitForSelector("body[data-ready=true]");
await folderPage.keyboard.type("A -> B, B |= A");
await folderPage.waitForFunction(() => document.querySelector("#verdict")?.textContent?.startsWith("✘ Invalid argument"));
Expect("from a folder, the formula view answers", true);
await folderPage.click("#to-practice");
await folderPage.waitForSelector("#chapters li button");
await folderPage.click("#chapters li:nth-child(3) button");
await folderPage.waitForSelector("#exercises [role=option]");
Expect("from a folder, a chapter of the course opens", (await folderPage.textContent("#sheet-title")).startsWith("Chapter 3"));
await folderPage.close();

Expect("no error on the page", errors.length === 0, errors.join("; "));
await browser.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

function Sorted(value) {
  if (Array.isArray(value)) return value.map(Sorted);
  if (value && typeof value === "object") return Object.fromEntries(Object.keys(value).sort().map((k) => [k, Sorted(value[k])]));
  return value;
}
