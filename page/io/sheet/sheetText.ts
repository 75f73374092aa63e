// Tag lists as people write them, and notes as exporters write them.
const usualTagSeparators = ['|', ',', ';', '，', '；', '、'];

function escapeForPattern(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// Splits a tag list into names, each trimmed; empty and repeated names are dropped, the first
// kept. Made once per table: building the pattern costs more than using it.
export function tagSplitter(
  separators: readonly string[] = usualTagSeparators,
): (text: string) => string[] {
  const pattern = new RegExp(separators.map(escapeForPattern).join('|'));
  return (text) => {
    const names = text.split(pattern).map((name) => name.trim());
    return [...new Set(names)].filter((name) => name !== '');
  };
}

const entities: ReadonlyMap<string, string> = new Map([
  ['amp', '&'],
  ['lt', '<'],
  ['gt', '>'],
  ['quot', '"'],
  ['apos', "'"],
  ['nbsp', '\u00a0'],
]);

function decodeEntity(whole: string, name: string): string {
  if (name.startsWith('#')) {
    const code = /^#x/i.test(name) ? Number.parseInt(name.slice(2), 16) : Number(name.slice(1));
    return Number.isInteger(code) && code > 0 && code <= 0x10ffff
      ? String.fromCodePoint(code)
      : whole;
  }
  return entities.get(name.toLowerCase()) ?? whole;
}

// Reviews and descriptions come as HTML: a line break tag becomes a line break, every other tag
// is dropped, and character references are decoded last, so an escaped < stays text.
export function plainNotes(html: string): string {
  return html
    .replace(/<br\s*\/?>/gi, '\n')
    .replace(/<\/?[a-z][^>]*>/gi, '')
    .replace(/&(#x[0-9a-f]+|#\d+|[a-z]+);/gi, decodeEntity);
}
