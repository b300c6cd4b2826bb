// An interpretation shown as the textbooks give it: its text (the domain, each name's thing,
// each predicate's extension), drawn (the things as labelled dots around a circle, a one-place
// predicate as a label on its things, a two-place one as arrows), and each sentence's value
// there with the reason, in words.
import { Element, Svg } from "./dom";

export interface ModelAnswer {
  shows: string;
  text: string;
  things: string[];
  names: { name: string; thing: number }[];
  predicates: { name: string; places: number; tuples: number[][] }[];
  letters: { name: string; value: boolean }[];
  sentences: { text: string; value: boolean; why: string[] }[];
}

// The drawing's words for a screen reader: what each thing is called and has, and each arrow.
function Described(model: ModelAnswer): string {
  const parts = model.things.map((thing, t) => {
    const names = model.names.filter((n) => n.thing === t).map((n) => n.name);
    const ones = model.predicates.filter((p) => p.places === 1 && p.tuples.some((tuple) => tuple[0] === t)).map((p) => p.name);
    return `${thing}${names.length ? ` (${names.join(", ")})` : ""}${ones.length ? ` is ${ones.join(", ")}` : ""}`;
  });
  for (const p of model.predicates.filter((p) => p.places === 2))
    for (const [from, to] of p.tuples) parts.push(`${p.name} from ${model.things[from]} to ${model.things[to]}`);
  return `Drawing: ${parts.join("; ")}`;
}

function Drawing(model: ModelAnswer): SVGElement {
  const count = model.things.length;
  const radius = count === 1 ? 0 : Math.max(60, count * 22);
  const size = 2 * radius + 160;
  const centre = size / 2;
  const place = (t: number) => {
    const angle = (2 * Math.PI * t) / count - Math.PI / 2;
    return { x: centre + radius * Math.cos(angle), y: centre + radius * Math.sin(angle) };
  };
  // From the centre toward a thing: where its words go.
  const Outward = (t: number): [number, number] => {
    if (count === 1) return [0, 1];
    const { x, y } = place(t);
    const length = Math.hypot(x - centre, y - centre);
    return [(x - centre) / length, (y - centre) / length];
  };
  const svg = Svg("svg", { width: size, height: size, viewBox: `0 0 ${size} ${size}`, role: "img", "aria-label": Described(model), class: "model-drawing" });
  const defs = Svg("defs", {});
  const head = Svg("marker", { id: "arrow-head", viewBox: "0 0 10 10", refX: 10, refY: 5, markerWidth: 7, markerHeight: 7, orient: "auto-start-reverse" });
  head.append(Svg("path", { d: "M 0 0 L 10 5 L 0 10 z", class: "arrow-head" }));
  defs.append(head);
  svg.append(defs);
  const twoPlace = model.predicates.filter((p) => p.places === 2);
  twoPlace.forEach((p, k) => {
    for (const [from, to] of p.tuples) {
      const a = place(from);
      const b = place(to);
      if (from === to) {
        // A loop along the circle, so that the thing's words outside it stay clear.
        const loop = 18 + 8 * k;
        const [ox, oy] = Outward(from);
        const [tx, ty] = [-oy, ox];
        const start = `${a.x + ox * 5 + tx * 5} ${a.y + oy * 5 + ty * 5}`, end = `${a.x - ox * 5 + tx * 5} ${a.y - oy * 5 + ty * 5}`;
        const c1 = `${a.x + tx * loop * 3 + ox * loop * 2} ${a.y + ty * loop * 3 + oy * loop * 2}`;
        const c2 = `${a.x + tx * loop * 3 - ox * loop * 2} ${a.y + ty * loop * 3 - oy * loop * 2}`;
        svg.append(Svg("path", { d: `M ${start} C ${c1}, ${c2}, ${end}`, class: "arrow", "marker-end": "url(#arrow-head)" }));
        svg.append(Svg("text", { x: a.x + tx * loop * 3, y: a.y + ty * loop * 3, "text-anchor": "middle", class: "arrow-label" }, p.name));
        continue;
      }
      // Bent a little to one side, so that arrows both ways between two things stay apart.
      const mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
      const dx = b.x - a.x, dy = b.y - a.y;
      const length = Math.hypot(dx, dy);
      const bend = 14 + 8 * k;
      const cx = mx - (dy / length) * bend, cy = my + (dx / length) * bend;
      const shorten = (x: number, y: number, fx: number, fy: number) => {
        const d = Math.hypot(fx - x, fy - y);
        return { x: x + ((fx - x) / d) * 9, y: y + ((fy - y) / d) * 9 };
      };
      const start = shorten(a.x, a.y, cx, cy), end = shorten(b.x, b.y, cx, cy);
      svg.append(Svg("path", { d: `M ${start.x} ${start.y} Q ${cx} ${cy} ${end.x} ${end.y}`, class: "arrow", "marker-end": "url(#arrow-head)" }));
      svg.append(Svg("text", { x: cx, y: cy, "text-anchor": "middle", class: "arrow-label" }, p.name));
    }
  });
  model.things.forEach((thing, t) => {
    const { x, y } = place(t);
    svg.append(Svg("circle", { cx: x, cy: y, r: 7, class: "thing" }));
    // The words outside the circle, clear of the arrows between the things.
    const [ox, oy] = Outward(t);
    const names = model.names.filter((n) => n.thing === t).map((n) => n.name);
    const ones = model.predicates.filter((p) => p.places === 1 && p.tuples.some((tuple) => tuple[0] === t)).map((p) => p.name);
    const lx = x + ox * (22 + Math.abs(ox) * 24), ly = y + oy * 26 + 5 - (ones.length && oy < 0 ? 14 : 0);
    svg.append(Svg("text", { x: lx, y: ly, "text-anchor": "middle", class: "thing-label" }, thing + (names.length ? ` = ${names.join(", ")}` : "")));
    if (ones.length) svg.append(Svg("text", { x: lx, y: ly + 15, "text-anchor": "middle", class: "thing-predicates" }, ones.join(" ")));
  });
  return svg;
}

export function ShowModels(place: HTMLElement, models: ModelAnswer[]): void {
  place.replaceChildren(
    ...models.map((model) => {
      const box = Element("section", undefined, { class: "model" });
      box.append(Element("h3", model.shows));
      box.append(Element("p", model.text, { class: "model-text" }));
      // Predicates of three places or more, and sentence letters, are told in the text only.
      box.append(Drawing(model));
      const list = Element("ul", undefined, { class: "model-sentences" });
      for (const sentence of model.sentences) {
        const item = Element("li", `${sentence.text}: ${sentence.value ? "true" : "false"}`, { class: sentence.value ? "sentence-true" : "sentence-false" });
        if (sentence.why.length) {
          const why = Element("ul");
          for (const line of sentence.why) why.append(Element("li", line));
          item.append(why);
        }
        list.append(item);
      }
      box.append(list);
      return box;
    }),
  );
}
