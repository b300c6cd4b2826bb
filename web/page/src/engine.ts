// The engine seen from the page: calls answered by the worker, in order. A call that takes
// longer than its limit ends the worker, which starts again for the next one.
interface Pending {
  resolve: (value: unknown) => void;
  reject: (error: Error) => void;
  timer: ReturnType<typeof setTimeout>;
}

export class Engine {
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
