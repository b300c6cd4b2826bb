// The page's worker: the engine runs here, so the page never waits on a long call. A call is
// a name and its arguments, strings or numbers; the answer is the call's JSON.
declare function importScripts(...urls: string[]): void;
declare const LogicTesterEngine: () => Promise<EngineModule>;

interface EngineModule {
  _malloc(bytes: number): number;
  _free(pointer: number): void;
  lengthBytesUTF8(text: string): number;
  stringToUTF8(text: string, pointer: number, room: number): void;
  UTF8ToString(pointer: number): string;
  [call: string]: unknown;
}

importScripts("logic-tester-engine.js");
const ready = LogicTesterEngine();
// One call of each kind before the page is told it is ready: the first call of a code path
// costs the engine's compiler tens of milliseconds, which a student's first key should not.
ready.then((engine) => {
  run(engine, "lt_formula", ["A -> B", ""]);
  run(engine, "lt_rows", [0, 4]);
  run(engine, "lt_sheet", ["1 table: A & B\n"]);
  run(engine, "lt_grade", ["1 table: A & B\n", "warm.sheet", '{"sheet": "warm.sheet", "answers": []}', "warm.answers"]);
  postMessage({ ready: true });
});

// Strings go through the engine's heap, not its stack: an answers file may hold megabytes.
function run(engine: EngineModule, name: string, args: (string | number)[]): unknown {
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

onmessage = async (event: MessageEvent) => {
  const engine = await ready;
  const { id, name, args } = event.data as { id: number; name: string; args: (string | number)[] };
  try {
    postMessage({ id, result: run(engine, name, args) });
  } catch (error) {
    postMessage({ id, error: String(error) });
  }
};
