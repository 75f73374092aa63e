import type { StorageBackend } from './storageBackend';

export const unreadablePrefix = 'curiotheque_data_unreadable_';

// A name under the prefix that no earlier copy holds: the timestamp, moved on by a millisecond
// while taken.
function freeName(taken: ReadonlySet<string>, now: Date): string {
  let instant = now.getTime();
  while (taken.has(unreadablePrefix + new Date(instant).toISOString())) instant += 1;
  return unreadablePrefix + new Date(instant).toISOString();
}

// Keeps stored text that is not a readable document before anything can replace it. A copy
// identical to an earlier one is not made again. When the copy and the original do not fit
// together, the original is moved instead, and put back if even that fails.
export async function setAsideUnreadable(
  backend: StorageBackend,
  originalName: string,
  text: string,
): Promise<void> {
  const names = await backend.listNames(unreadablePrefix);
  for (const name of names) {
    if ((await backend.readText(name)) === text) return;
  }
  const copyName = freeName(new Set(names), new Date());
  try {
    await backend.writeText(copyName, text);
  } catch {
    await backend.removeText(originalName);
    try {
      await backend.writeText(copyName, text);
    } catch (error) {
      await backend.writeText(originalName, text);
      throw error;
    }
  }
  console.warn(`Stored library text is not readable; a copy was kept under ${copyName}`);
}
