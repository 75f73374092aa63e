import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { freshLibrary } from './library';
import { defaultTypes } from './libraryDocument';
import { addType, removeType } from './typeNames';
import {
  refuseLibraryWrites,
  storedLibrary,
  storedText,
  storeLibrary,
} from '../tests/support/testStorage';

beforeEach(() => {
  localStorage.clear();
  storeLibrary(freshLibrary());
});

afterEach(() => {
  vi.restoreAllMocks();
});

it('appends a trimmed name and refuses it a second time', async () => {
  expect(await addType('  Games \u3000')).toBe('Games');
  expect(storedLibrary().types).toEqual([...defaultTypes, 'Games']);
  await expect(addType('Games')).rejects.toThrow(new Error('Type already exists'));
  expect(await addType('games')).toBe('games');
});

it.each([
  { name: undefined, message: 'Type name required' },
  { name: null, message: 'Type name required' },
  { name: '', message: 'Type name required' },
  { name: ' \t\u00a0', message: 'Type name required' },
  { name: '书籍', message: 'Type already exists' },
  { name: ' 书籍 ', message: 'Type already exists' },
])('addType($name) fails with "$message", writing nothing', async ({ name, message }) => {
  const before = storedText();
  await expect(addType(name)).rejects.toThrow(new Error(message));
  expect(storedText()).toBe(before);
});

it('fails without loading for an absent name', async () => {
  localStorage.clear();
  await expect(addType('')).rejects.toThrow('Type name required');
  expect(storedText()).toBeNull();
});

it('removes the first exact match only', async () => {
  storeLibrary({ ...freshLibrary(), types: ['a', 'b', 'a'] });
  await removeType('a');
  expect(storedLibrary().types).toEqual(['b', 'a']);
});

it.each(['书籍 ', 'Games', '', undefined])(
  'removeType(%j) fails with "Type not found", writing nothing',
  async (name) => {
    const before = storedText();
    await expect(removeType(name)).rejects.toThrow(new Error('Type not found'));
    expect(storedText()).toBe(before);
  },
);

it('leaves the types as they were when the write is refused', async () => {
  const before = storedText();
  refuseLibraryWrites('Storage is full');
  await expect(addType('Games')).rejects.toThrow('Storage is full');
  await expect(removeType('书籍')).rejects.toThrow('Storage is full');
  expect(storedText()).toBe(before);
});
