// Header names a CSV file may use for each field; a cell matches only when equal, case included.
export const csvHeaderAliases: Readonly<Record<string, readonly string[]>> = {
  name: ['name', '名称'],
  type: ['type', '类型'],
  brand: ['brand', '品牌'],
  author: ['author', '作者'],
  manufacturer: ['manufacturer', '制造商'],
  purchaseDate: ['purchaseDate', '购买日期'],
  price: ['price', '价格'],
  status: ['status', '状态'],
  progress: ['progress', '进度'],
  notes: ['notes', '备注'],
  tags: ['tags', '标签'],
  image: ['image', '图片'],
};

// A Map, so that a header cell such as "constructor" cannot reach an object's inherited members.
const fieldByHeader = new Map(
  Object.entries(csvHeaderAliases).flatMap(([field, aliases]) =>
    aliases.map((alias) => [alias, field] as const),
  ),
);

const quote = 0x22;
const comma = 0x2c;

export type CsvRow = Record<string, string>;

// Quotes toggle quoted mode anywhere in a field; text is copied in slices so long lines stay linear.
// Lines without quotes, the usual case, take the engine's own split.
export function splitCsvLine(line: string): string[] {
  if (!line.includes('"')) return line.split(',').map((value) => value.trim());
  const fields: string[] = [];
  let field = '';
  let quoted = false;
  let start = 0;
  for (let index = 0; index < line.length; index += 1) {
    const code = line.charCodeAt(index);
    if (code === quote) {
      field += line.slice(start, index);
      if (quoted && line.charCodeAt(index + 1) === quote) {
        field += '"';
        index += 1;
      } else {
        quoted = !quoted;
      }
      start = index + 1;
    } else if (code === comma && !quoted) {
      fields.push(field + line.slice(start, index));
      field = '';
      start = index + 1;
    }
  }
  fields.push(field + line.slice(start));
  return fields.map((value) => value.trim());
}

// One scan over the text; trimming also drops a carriage return that stood before a line feed.
function nonBlankLines(text: string): string[] {
  const lines: string[] = [];
  let start = 0;
  while (start <= text.length) {
    const feed = text.indexOf('\n', start);
    const end = feed < 0 ? text.length : feed;
    if (end > start) {
      const line = text.slice(start, end).trim();
      if (line !== '') lines.push(line);
    }
    start = end + 1;
  }
  return lines;
}

export interface CsvTable {
  header: string[];
  rows: string[][];
}

// Lines are split before quotes are looked at, so a quoted field cannot span lines. Fewer than
// two lines give no table: a header alone holds no row.
export function parseCsvTable(text: string): CsvTable {
  const lines = nonBlankLines(text);
  if (lines.length < 2) return { header: [], rows: [] };
  return { header: splitCsvLine(lines[0]), rows: lines.slice(1).map(splitCsvLine) };
}

// The member each column fills: the field a header alias names, else the header cell itself.
export function defaultCsvMapping(header: readonly string[]): string[] {
  return header.map((cell) => fieldByHeader.get(cell) ?? cell);
}

// One record per row, keyed by the mapping; when two columns fill the same member, the later
// one's value wins, even when it is empty. Fields beyond the mapping are ignored.
export function tableRecords(table: CsvTable, mapping: readonly string[]): CsvRow[] {
  return table.rows.map((values) => {
    const row: CsvRow = {};
    mapping.forEach((key, position) => {
      row[key] = values[position] ?? '';
    });
    return row;
  });
}

export function parseCsvRows(text: string): CsvRow[] {
  const table = parseCsvTable(text);
  return tableRecords(table, defaultCsvMapping(table.header));
}
