// The page's figures against its goals, in Debian's Chromium on a local server: what it loads
// (compressed), the time until it is ready (engine compiled, first view drawn), a key in the
// formula field until its verdict is on screen, a check of a table exercise until its findings
// are, and the longest task on the page's own thread. Medians of repeated runs.
//   node tests/bench.mjs SITE
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { extname, join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";

const site = resolve(process.argv[2]);
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".json": "application/json", ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json" };
// What a student's browser fetches: every file asked for while the page is first loaded and its
// service worker keeps the whole site for use offline.
const served = new Set();

const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
  try {
    const file = join(site, path.endsWith("/") ? path + "index.html" : path);
    const body = readFileSync(file);
    served.add(file);
    response.writeHead(200, { "content-type": types[extname(file)] ?? "text/plain" });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

{
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${origin}/index.html`);
  await page.waitForSelector("body[data-ready=true]");
  await page.evaluate(async () => { await navigator.serviceWorker.ready; });
  await page.waitForTimeout(500);
  await context.close();
}
const compressed = [...served].reduce((sum, f) => sum + gzipSync(readFileSync(f), { level: 9 }).length, 0);

const ready = [], keys = [], checks = [], proofKeys = [], longest = [];
for (let run = 0; run < 7; ++run) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.__longest = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.__longest = Math.max(window.__longest, entry.duration);
    }).observe({ type: "longtask", buffered: true });
  });
  await page.goto(`${origin}/index.html`);
  await page.waitForSelector("body[data-ready=true]");
  ready.push(await page.evaluate(() => performance.now()));
  await page.focus("#formula");
  await page.keyboard.type("(A -> B) & (B -> C) -> (A -> C");
  const key = await page.evaluate(async () => {
    const field = document.querySelector("#formula");
    const verdict = document.querySelector("#verdict");
    const changed = new Promise((done) => new MutationObserver(() => verdict.textContent.startsWith("✔") && done(performance.now()))
      .observe(verdict, { childList: true, characterData: true, subtree: true }));
    const start = performance.now();
    field.value += ")";
    field.dispatchEvent(new Event("input"));
    return (await changed) - start;
  });
  keys.push(key);
  await page.goto(`${origin}/index.html?sheet=01-connectives`);
  await page.waitForSelector("[aria-label='row 1, ~A']");
  await page.focus("[aria-label='row 1, ~A']");
  await page.keyboard.type("ft");
  checks.push(await page.evaluate(async () => {
    const findings = document.querySelector("#findings");
    const changed = new Promise((done) => new MutationObserver(() => findings.firstChild && done(performance.now()))
      .observe(findings, { childList: true }));
    const start = performance.now();
    document.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", ctrlKey: true, bubbles: true }));
    return (await changed) - start;
  }));
  // A key in a proof's editor until its marks and summary are back on screen.
  await page.goto(`${origin}/index.html?sheet=08-natural-deduction`);
  await page.waitForSelector("#exercises [role=option]");
  await page.focus("#exercises");
  await page.keyboard.press("Enter");
  await page.keyboard.press("Control+End");
  await page.keyboard.type("A & B :PR\nA :&E ");
  await page.waitForFunction(() => document.querySelector(".work-summary")?.textContent?.startsWith("Not complete"));
  await page.evaluate(() => {
    window.__keyAt = 0;
    document.addEventListener("keydown", () => { window.__keyAt = performance.now(); }, true);
    const summary = document.querySelector(".work-summary");
    window.__checked = new Promise((done) => new MutationObserver(() => summary.textContent.startsWith("Complete") && done(performance.now()))
      .observe(summary, { childList: true, characterData: true, subtree: true }));
  });
  await page.keyboard.press("1");
  proofKeys.push(await page.evaluate(async () => (await window.__checked) - window.__keyAt));
  longest.push(await page.evaluate(() => window.__longest));
  await context.close();
}
await browser.close();
server.close();
const line = (what, value, goal, unit) => console.log(`${what}: ${value.toFixed(unit === "KB" ? 0 : 1)} ${unit} (goal ${goal} ${unit})`);
line("loaded, compressed", compressed / 1024, "at most 600", "KB");
line("ready (engine compiled, first view drawn), median of 7", median(ready), "under 1000", "ms");
line("a key in the formula field until its verdict is in the page, median", median(keys), "16", "ms");
line("a table exercise checked until its findings are in the page, median", median(checks), "16", "ms");
line("a key in a proof until its marks are back on screen, median", median(proofKeys), "16", "ms");
line("the longest task on the page's thread, median of the runs' longest", median(longest), "under 50", "ms");
