// Builds the page into SITE: the TypeScript bundled by esbuild, the engine beside it, the
// course's sheets with their list, and a service worker that keeps them all.
//   node build.mjs ENGINE_DIR COURSE_DIR SITE
import { build } from "esbuild";
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [engine, course, site] = process.argv.slice(2);
rmSync(site, { recursive: true, force: true });
mkdirSync(join(site, "sheets"), { recursive: true });
const here = new URL(".", import.meta.url).pathname;

await build({ entryPoints: [join(here, "src/main.ts")], bundle: true, minify: true, format: "iife", target: "es2020", outfile: join(site, "app.js") });
await build({ entryPoints: [join(here, "src/worker.ts")], bundle: true, minify: true, format: "iife", target: "es2020", outfile: join(site, "worker.js") });
for (const file of ["index.html", "style.css", "manifest.webmanifest"]) copyFileSync(join(here, file), join(site, file));
copyFileSync(join(here, "../../dist/logic-tester.svg"), join(site, "logic-tester.svg"));
for (const file of ["logic-tester-engine.js", "logic-tester-engine.wasm", "logic-tester-engine-inline.js"]) copyFileSync(join(engine, file), join(site, file));

const chapters = [];
for (const file of readdirSync(course).filter((name) => name.endsWith(".sheet")).sort()) {
  const text = readFileSync(join(course, file), "utf8");
  copyFileSync(join(course, file), join(site, "sheets", file));
  const title = /^title:\s*(.*)$/m.exec(text)?.[1] ?? file;
  chapters.push({ file, title });
}
writeFileSync(join(site, "sheets", "index.json"), JSON.stringify(chapters, null, 1) + "\n");
// The same for a page opened from a folder, read by a script tag.
const sheets = Object.fromEntries(chapters.map(({ file }) => [file, readFileSync(join(course, file), "utf8")]));
writeFileSync(join(site, "sheets", "course.js"), `window.LogicTesterCourse = ${JSON.stringify({ chapters, sheets })};\n`);

const files = ["./", "index.html", "style.css", "manifest.webmanifest", "logic-tester.svg", "app.js", "worker.js",
  "logic-tester-engine.js", "logic-tester-engine.wasm", "sheets/index.json", ...chapters.map((c) => `sheets/${c.file}`)];
const version = createHash("sha256");
for (const file of files.slice(1)) version.update(readFileSync(join(site, file)));
const worker = readFileSync(join(here, "sw.template.js"), "utf8")
  .replace("@VERSION@", version.digest("hex").slice(0, 16))
  .replace("@FILES@", JSON.stringify(files));
writeFileSync(join(site, "sw.js"), worker);
