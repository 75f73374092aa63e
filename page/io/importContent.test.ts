import { describe, expect, it } from 'vitest';
import { isFullBackup, jsonRows } from './importContent';

describe('JSON content', () => {
  it.each([
    [{ items: [], tags: [] }, true],
    [{ items: 'x', tags: [1] }, true],
    [{ items: [1] }, false],
    [{ items: [1], tags: null }, false],
    [{ items: [1], tags: 0 }, false],
    [{ items: false, tags: [] }, false],
    [{ items: '', tags: [] }, false],
    [[{ items: [], tags: [] }], false],
    [null, false],
  ])('%j is a full backup: %s', (content, expected) => {
    expect(isFullBackup(content)).toBe(expected);
  });

  it.each([
    [
      [1, 2],
      [1, 2],
    ],
    [{ items: [1], data: [2] }, [1]],
    [{ items: 'x', data: [2] }, [2]],
    [{}, undefined],
    [{ rows: [1] }, undefined],
    [null, undefined],
    ['text', undefined],
    [5, undefined],
    [true, undefined],
  ])('%j gives the rows %j', (content, rows) => {
    expect(jsonRows(content)).toEqual(rows);
  });
});
