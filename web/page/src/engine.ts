// The engine seen from the page: calls answered in order, by a worker where the page may start
// one, else by the page itself (a page opened from a folder, file://, may start none).
import { EngineModule, Run, Warm } from "./calls";

export interface Engine {
  readonly ready: Promise<void>;
  call<T>(name: string, args: (string | number)[], limitMs?: number): Promise<T>;
}

export function StartEngine(): Engine {
  return location.protocol === "file:" ? new PageEngine("logic-tester-engine-inline.js") : new WorkerEngine("worker.js");
}

interface Pending {
  resolve: (value: unknown) => void;
  reject: (error: Error) => void;
  timer: ReturnType<typeof setTimeout>;
}

// A call that takes longer than its limit ends the worker, which starts again for the next one.
class WorkerEngine implements Engine {
  private worker!: Worker;
  private next = 1;
  private readonly pending = new Map<number, Pending>();
  ready!: Promise<void>;

  constructor(private readonly url: string) {
    this.start();
  }

  private start(): void {
    this.worker = new Worker(this.url);
    this.ready = new Promise((resolve) => {
      this.worker.onmessage = (event: MessageEvent) => {
        const data = event.data as { ready?: boolean; id?: number; result?: unknown; error?: string };
        if (data.ready) return resolve();
        const waiting = this.pending.get(data.id ?? 0);
        if (!waiting) return;
        this.pending.delete(data.id ?? 0);
        clearTimeout(waiting.timer);
        if (data.error !== undefined) waiting.reject(new Error(data.error));
        else waiting.resolve(data.result);
      };
    });
  }

  call<T>(name: string, args: (string | number)[], limitMs = 20000): Promise<T> {
    const id = this.next++;
    return new Promise<T>((resolve, reject) => {
      const timer = setTimeout(() => {
        this.worker.terminate();
        for (const [, waiting] of this.pending) {
          clearTimeout(waiting.timer);
          waiting.reject(new Error(`stopped: the engine took longer than ${limitMs / 1000} s`));
        }
        this.pending.clear();
        this.start();
      }, limitMs);
      this.pending.set(id, { resolve: resolve as (value: unknown) => void, reject, timer });
      this.worker.postMessage({ id, name, args });
    });
  }
}

// The engine in the page's own thread, its module (the .wasm inside it) read by a script tag, as
// a page from a folder may fetch nothing. A long call holds the page until it ends.
class PageEngine implements Engine {
  readonly ready: Promise<void>;
  private module: EngineModule | undefined;

  constructor(url: string) {
    this.ready = new Promise<void>((resolve, reject) => {
      const script = document.createElement("script");
      script.src = url;
      script.onload = () => {
        const start = (window as unknown as { LogicTesterEngine: () => Promise<EngineModule> }).LogicTesterEngine;
        void start().then((module) => {
          this.module = module;
          Warm(module);
          resolve();
        }, reject);
      };
      script.onerror = () => reject(new Error(`${url} cannot be read`));
      document.head.append(script);
    });
  }

  async call<T>(name: string, args: (string | number)[]): Promise<T> {
    await this.ready;
    return Run(this.module!, name, args) as T;
  }
}
