import fc from 'fast-check';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { normalizeLibrary } from './library';
import { loadLibrary, saveLibrary } from './persistence';
import { storedText, storeLibrary } from '../tests/support/testStorage';
import { unreadablePrefix } from './unreadable';

function parses(text: string): boolean {
  try {
    JSON.parse(text);
    return true;
  } catch {
    return false;
  }
}

function asideTexts(): string[] {
  return Object.keys(localStorage)
    .filter((key) => key.startsWith(unreadablePrefix))
    .map((key) => localStorage.getItem(key) as string);
}

// What may be found under the library key: any text, JSON of any kind, and documents cut short
// or padded the way a damaged file or a hand edit leaves them.
const document = fc.record({
  counters: fc.record({ item: fc.nat(), tag: fc.nat() }),
  items: fc.array(fc.record({ _id: fc.nat(), name: fc.string() }), { maxLength: 3 }),
  meta: fc.record({ defaultsSeeded: fc.boolean() }),
});
const storedValue = fc.oneof(
  fc.string(),
  fc.json(),
  fc.tuple(fc.json(), fc.nat()).map(([text, cut]) => text.slice(0, cut % (text.length + 1))),
  fc.tuple(document, fc.nat()).map(([value, cut]) => {
    const text = JSON.stringify(value);
    return text.slice(0, cut % (text.length + 1));
  }),
  fc
    .tuple(document, fc.string({ minLength: 1, maxLength: 3 }))
    .map(([value, extra]) => JSON.stringify(value) + extra),
);

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('loading stored text', () => {
  it('never loses text it could not parse, through any later loads and saves', async () => {
    await fc.assert(
      fc.asyncProperty(
        fc.array(fc.tuple(storedValue, fc.boolean()), { maxLength: 5 }),
        async (steps) => {
          localStorage.clear();
          const unreadable: string[] = [];
          for (const [text, saveAfter] of steps) {
            storeLibrary(text);
            const library = await loadLibrary();
            if (text !== '' && !parses(text)) {
              unreadable.push(text);
              expect(storedText()).toBe(text);
            }
            if (saveAfter) await saveLibrary(library);
            expect(asideTexts()).toEqual(expect.arrayContaining(unreadable));
          }
        },
      ),
      { numRuns: 300 },
    );
  });

  it('leaves parsed text as it was or writes its repair, keeping every member', async () => {
    await fc.assert(
      fc.asyncProperty(
        fc.oneof(
          fc.json(),
          document.map((value) => JSON.stringify(value)),
        ),
        async (text) => {
          localStorage.clear();
          storeLibrary(text);
          const library = await loadLibrary();
          const parsed: unknown = JSON.parse(text);
          const repaired = normalizeLibrary(parsed).data;
          expect(library).toEqual(repaired);
          expect([text, JSON.stringify(repaired)]).toContain(storedText());
          expect(asideTexts()).toEqual([]);
          if (typeof parsed === 'object' && parsed !== null && !Array.isArray(parsed)) {
            expect(Object.keys(library)).toEqual(expect.arrayContaining(Object.keys(parsed)));
          }
        },
      ),
      { numRuns: 300 },
    );
  });
});
