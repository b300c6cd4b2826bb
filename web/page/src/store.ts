// The student's work kept in the browser (IndexedDB) as it is written: each sheet's answers
// file, as the desktop writes it, under the sheet's name; and the name the student gave.
const kBase = "logic-tester";
const kStore = "kept";

// One connection for the page's life: opening one for each write costs more than the write.
let base: Promise<IDBDatabase> | undefined;

function open(): Promise<IDBDatabase> {
  base ??= new Promise((resolve, reject) => {
    const request = indexedDB.open(kBase, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(kStore);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  return base;
}

export async function Keep(key: string, value: unknown): Promise<void> {
  const db = await open();
  await new Promise<void>((resolve, reject) => {
    const write = db.transaction(kStore, "readwrite");
    write.objectStore(kStore).put(value, key);
    write.oncomplete = () => resolve();
    write.onerror = () => reject(write.error);
  });
}

export async function Kept<T>(key: string): Promise<T | undefined> {
  const db = await open();
  const value = await new Promise<T | undefined>((resolve, reject) => {
    const read = db.transaction(kStore).objectStore(kStore).get(key);
    read.onsuccess = () => resolve(read.result as T | undefined);
    read.onerror = () => reject(read.error);
  });
  return value;
}
