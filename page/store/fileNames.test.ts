import { describe, expect, it } from 'vitest';
import { fileName, libraryFile, nameOfFile } from './fileNames';
import { libraryName } from './storageBackend';

// The names the host accepts: what every name the page stores must become.
const hostFileName = /^[A-Za-z0-9_][A-Za-z0-9_.-]{0,119}$/;

describe('file names of stored texts', () => {
  it.each([
    [libraryName, libraryFile],
    [
      'curiotheque_data_unreadable_2026-12-18T13:05:59.123Z',
      'curiotheque_data_unreadable_2026-12-18T13.3a05.3a59.2e123Z.json',
    ],
    ['a.b', 'a.2eb.json'],
    ['a/../b', 'a.2f.2e.2e.2fb.json'],
    ['书', '.e4.b9.a6.json'],
  ])('stores %s as %s and lists it back', (name, file) => {
    expect(fileName(name)).toBe(file);
    expect(nameOfFile(file)).toBe(name);
    expect(file.includes('..')).toBe(false);
  });

  it('keeps set-aside names within what the host accepts', () => {
    expect(fileName('curiotheque_data_unreadable_2026-12-18T13:05:59.123Z')).toMatch(hostFileName);
  });

  it.each(['notes.txt', 'a.zz.json', 'a.2E.json', '.tmp-123.json'])(
    'takes no name from the foreign file %s',
    (file) => {
      expect(nameOfFile(file)).toBeUndefined();
    },
  );
});
