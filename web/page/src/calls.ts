// One call into the engine's module: a name and its arguments, strings or numbers; the answer
// is the call's JSON. Used by the worker, and by the page itself where no worker may run.
export interface EngineModule {
  _malloc(bytes: number): number;
  _free(pointer: number): void;
  lengthBytesUTF8(text: string): number;
  stringToUTF8(text: string, pointer: number, room: number): void;
  UTF8ToString(pointer: number): string;
  [call: string]: unknown;
}

// Strings go through the engine's heap, not its stack: an answers file may hold megabytes.
export function Run(engine: EngineModule, name: string, args: (string | number)[]): unknown {
  const held: number[] = [];
  try {
    const values = args.map((arg) => {
      if (typeof arg === "number") return arg;
      const room = engine.lengthBytesUTF8(arg) + 1;
      const pointer = engine._malloc(room);
      held.push(pointer);
      engine.stringToUTF8(arg, pointer, room);
      return pointer;
    });
    const call = engine["_" + name] as (...values: number[]) => number;
    return JSON.parse(engine.UTF8ToString(call(...values)));
  } finally {
    held.forEach((pointer) => engine._free(pointer));
  }
}

// One call of each kind before the page is told it is ready: the first call of a code path
// costs the engine's compiler tens of milliseconds, which a student's first key should not.
export function Warm(engine: EngineModule): void {
  Run(engine, "lt_formula", ["A -> B", ""]);
  Run(engine, "lt_rows", [0, 4]);
  Run(engine, "lt_sheet", ["1 table: A & B\n"]);
  Run(engine, "lt_grade", ["1 table: A & B\n", "warm.sheet", '{"sheet": "warm.sheet", "answers": []}', "warm.answers"]);
  Run(engine, "lt_findings", ["proof", "proof: A & B |- A\nA & B :PR\nA :&E 1\n"]);
  Run(engine, "lt_findings", ["tree", "tree: P |= P\n1 P :SM\n2 ~P :SM\nx 1 2\n"]);
}
