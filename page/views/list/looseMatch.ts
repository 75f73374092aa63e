import { Converter } from 'opencc-js/t2cn';
import { pinyin } from 'pinyin-pro';
import { halfWidth } from '../../shared/halfWidth';

// Loaded only once the user asks for it: the two dictionaries weigh far more than the rest of
// the list. Every form folds traditional characters to simplified ones (many traditional
// characters share one simplified form, never the other way), full-width letters and digits to
// half-width ones, and case away.

const toSimplified = Converter({ from: 't', to: 'cn' });
const hanCharacter = /\p{Script=Han}/u;
const blanks = /\s+/gu;

// What a field offers a query: its folded text, its pinyin run together (one reading per
// character, the one its words give it), and for each character the initials it can be typed by.
// Outside Han characters the pinyin and initials keep the characters themselves, so 'st2' and
// 'santi2' both reach 三体2; blanks are left out of both, so 'iphone15' reaches iPhone 15.
interface FieldKeys {
  text: string;
  spelled: string;
  initials: readonly string[];
  // The initials as one string when no character has more than one, for a plain substring test.
  plainInitials: string | null;
}

interface LooseQuery {
  text: string;
  spelled: string;
}

function foldedText(text: string): string {
  return toSimplified(halfWidth(text).toLowerCase());
}

const readingInitials = new Map<string, string>();

// Every initial a character is read with: 重 is 'z' in 重要 and 'c' in 重庆.
function initialsOf(character: string, inContext: string): string {
  let initials = readingInitials.get(character);
  if (initials === undefined) {
    const readings = pinyin(character, {
      toneType: 'none',
      type: 'array',
      multiple: true,
      v: true,
    });
    initials = [...new Set(readings.map((reading) => reading.charAt(0)))].join('');
    readingInitials.set(character, initials);
  }
  const first = inContext.charAt(0);
  return initials.includes(first) ? initials : first + initials;
}

function fieldKeys(field: string): FieldKeys {
  const text = foldedText(field);
  const compact = text.replace(blanks, '');
  if (!hanCharacter.test(compact)) {
    return { text, spelled: compact, initials: [...compact], plainInitials: compact };
  }
  const syllables = pinyin(compact, { toneType: 'none', type: 'array', v: true });
  const characters = [...compact];
  const initials =
    syllables.length === characters.length
      ? characters.map((character, index) =>
          hanCharacter.test(character) ? initialsOf(character, syllables[index]) : character,
        )
      : syllables.map((syllable) => syllable.charAt(0));
  const plain = initials.every((letters) => letters.length === 1);
  return {
    text,
    spelled: syllables.join('').toLowerCase(),
    initials,
    plainInitials: plain ? initials.join('') : null,
  };
}

function initialsMatch(keys: FieldKeys, query: string): boolean {
  if (keys.plainInitials !== null) return keys.plainInitials.includes(query);
  const last = keys.initials.length - query.length;
  for (let start = 0; start <= last; start += 1) {
    let index = 0;
    while (index < query.length && keys.initials[start + index].includes(query[index])) index += 1;
    if (index === query.length) return true;
  }
  return false;
}

function looseQuery(query: string): LooseQuery {
  const text = foldedText(query.trim());
  return { text, spelled: text.replace(blanks, '') };
}

function fieldMatches(keys: FieldKeys, query: LooseQuery): boolean {
  if (keys.text.includes(query.text)) return true;
  if (query.spelled === '') return false;
  return keys.spelled.includes(query.spelled) || initialsMatch(keys, query.spelled);
}

// Keys are made once per item: a changed item is a new object, so it gets keys of its own.
export function looseMatcher<T extends object>(fieldsOf: (item: T) => readonly string[]) {
  const made = new WeakMap<T, readonly FieldKeys[]>();
  const keysOf = (item: T): readonly FieldKeys[] => {
    let keys = made.get(item);
    if (keys === undefined) {
      keys = fieldsOf(item).map(fieldKeys);
      made.set(item, keys);
    }
    return keys;
  };
  return {
    prepare: (items: readonly T[]) => items.forEach(keysOf),
    matchFor: (query: string) => {
      const folded = looseQuery(query);
      return (item: T) => keysOf(item).some((keys) => fieldMatches(keys, folded));
    },
  };
}
