import { toNumberValue } from '../shared/numbers';
import { nextId } from './ids';
import { cloneValue } from './library';
import type { Tag } from './libraryDocument';
import { loadLibrary, saveLibrary } from './persistence';
import { runExclusive } from './queue';

function parentId(parent: unknown): number | null {
  if (parent === undefined || parent === null || parent === '' || parent === 0) return null;
  const id = toNumberValue(parent);
  return Number.isFinite(id) ? id : null;
}

// Neither a blank nor a repeated name nor a missing parent is refused here: the tag manager
// offers only sound choices.
export function createTag(name?: unknown, parent?: unknown): Promise<Tag> {
  return runExclusive(async () => {
    const library = await loadLibrary();
    const id = nextId(library, 'tag');
    const instant = new Date().toISOString();
    const tag: Tag = {
      _id: id,
      name: String(name ?? '').trim(),
      parent: parentId(parent),
      createdAt: instant,
      updatedAt: instant,
    };
    library.tags.push(tag);
    await saveLibrary(library);
    return cloneValue(tag);
  });
}

// The deleted tag's direct children move to the top; deeper descendants and the references
// items hold stay as they are.
export function deleteTag(id: unknown): Promise<void> {
  return runExclusive(async () => {
    const library = await loadLibrary();
    const tagId = toNumberValue(id);
    const index = library.tags.findIndex((tag) => tag?._id === tagId);
    if (index < 0) throw new Error('Tag not found');
    library.tags = library.tags
      .filter((_, position) => position !== index)
      .map((tag) => (tag?.parent === tagId ? { ...tag, parent: null } : tag));
    await saveLibrary(library);
  });
}
