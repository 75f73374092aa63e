// What a cell's number format makes of its number: a date, a percentage or just the number.
export type CellFormatKind = 'date' | 'percent' | 'number';

// Formats 9 and 10 are percentages; 14–17 and 22 dates; 27–31, 36, 50–54, 57 and 58 the dates of
// East Asian versions (there 32–35, 55 and 56 are times, as 18–21 and 45–47 are everywhere).
const builtInKinds = new Map<number, CellFormatKind>([
  [9, 'percent'],
  [10, 'percent'],
  ...[14, 15, 16, 17, 22, 27, 28, 29, 30, 31, 36, 50, 51, 52, 53, 54, 57, 58].map(
    (id): [number, CellFormatKind] => [id, 'date'],
  ),
]);

// Quoted text, escaped characters, bracketed colours, conditions and locales, and the padding
// marks _x and *x show nothing of the value's kind.
const literals = /"[^"]*"|\\.|\[[^\]]*\]|[_*]./g;

function kindOfCode(code: string): CellFormatKind {
  const bare = code.replace(literals, '');
  if (bare.includes('%')) return 'percent';
  return /[dy]/i.test(bare) ? 'date' : 'number';
}

// A format defined in the workbook wins over the built-in one with its number.
export function cellFormatKind(id: number, code: string | undefined): CellFormatKind {
  return code === undefined ? (builtInKinds.get(id) ?? 'number') : kindOfCode(code);
}
