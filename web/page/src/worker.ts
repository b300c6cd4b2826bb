// The page's worker: the engine runs here, so the page never waits on a long call.
import { EngineModule, Run, Warm } from "./calls";

declare function importScripts(...urls: string[]): void;
declare const LogicTesterEngine: () => Promise<EngineModule>;

importScripts("logic-tester-engine.js");
const ready = LogicTesterEngine();
ready.then((engine) => {
  Warm(engine);
  postMessage({ ready: true });
});

onmessage = async (event: MessageEvent) => {
  const engine = await ready;
  const { id, name, args } = event.data as { id: number; name: string; args: (string | number)[] };
  try {
    postMessage({ id, result: Run(engine, name, args) });
  } catch (error) {
    postMessage({ id, error: String(error) });
  }
};
