import { loadLibrary, saveLibrary } from './persistence';
import { runExclusive } from './queue';

export async function addType(name: unknown): Promise<string> {
  if (name === undefined || name === null || name === '') throw new Error('Type name required');
  return runExclusive(async () => {
    const library = await loadLibrary();
    const trimmed = String(name).trim();
    if (trimmed === '') throw new Error('Type name required');
    if (library.types.includes(trimmed)) throw new Error('Type already exists');
    library.types.push(trimmed);
    await saveLibrary(library);
    return trimmed;
  });
}

// Items that carry the type keep it; whether it is in use is the caller's concern.
export function removeType(name: unknown): Promise<void> {
  return runExclusive(async () => {
    const library = await loadLibrary();
    const index = library.types.indexOf(name as string);
    if (index < 0) throw new Error('Type not found');
    library.types.splice(index, 1);
    await saveLibrary(library);
  });
}
