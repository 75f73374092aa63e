// Every store operation loads, changes and saves the whole document, so two of them must never
// interleave: each waits until the one before it has settled, failed or not.
let tail: Promise<unknown> = Promise.resolve();

export function runExclusive<T>(operation: () => Promise<T>): Promise<T> {
  const result = tail.then(operation);
  tail = result.catch(() => undefined);
  return result;
}
