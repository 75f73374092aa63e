import { StaleWrite } from './hostFileBackend';

// Every store operation loads, changes and saves the whole document, so two of them must never
// interleave: each waits until the one before it has settled, failed or not.
let tail: Promise<unknown> = Promise.resolve();

// Another window's writes can keep landing between this one's read and write only so often.
const staleRetries = 5;

// A write refused because another window wrote first runs the operation again over what that
// window stored, so neither change is lost.
async function retryingStale<T>(operation: () => Promise<T>): Promise<T> {
  for (let attempt = 1; ; attempt += 1) {
    try {
      return await operation();
    } catch (error) {
      if (!(error instanceof StaleWrite) || attempt > staleRetries) throw error;
    }
  }
}

export function runExclusive<T>(operation: () => Promise<T>): Promise<T> {
  const result = tail.then(() => retryingStale(operation));
  tail = result.catch(() => undefined);
  return result;
}
