import type { SheetCell, SheetSource } from '../../io/sheet/sheetTable';

// Tables as reading a file gives them, for tests of what their columns mean. Rows are numbered
// as a spreadsheet shows them, the header being row 1.

export function textSource(header: string[], rows: SheetCell[][]): SheetSource {
  return {
    kind: 'text',
    encoding: 'utf-8',
    sheets: [],
    table: { header, rows, rowNumbers: rows.map((_row, index) => index + 2) },
  };
}

export function workbookSource(sheet: string, header: string[], rows: SheetCell[][]): SheetSource {
  return {
    ...textSource(header, rows),
    kind: 'workbook',
    encoding: undefined,
    sheets: [sheet],
    sheet,
  };
}

// A CSV text split by the common rules (quotes, doubled quotes, line breaks inside quotes), as
// a reader of the file would give it, header first.
export function csvSource(text: string): SheetSource {
  const records: string[][] = [[]];
  let field = '';
  let quoted = false;
  for (let index = 0; index < text.length; index += 1) {
    const character = text[index];
    if (quoted) {
      if (character !== '"') field += character;
      else if (text[index + 1] === '"') {
        field += '"';
        index += 1;
      } else quoted = false;
    } else if (character === '"') quoted = true;
    else if (character === ',') {
      records[records.length - 1].push(field);
      field = '';
    } else if (character === '\n' || (character === '\r' && text[index + 1] === '\n')) {
      if (character === '\r') index += 1;
      records[records.length - 1].push(field);
      field = '';
      records.push([]);
    } else field += character;
  }
  if (field !== '' || records[records.length - 1].length > 0)
    records[records.length - 1].push(field);
  const [header, ...rows] = records.filter((record) => record.length > 0);
  return textSource(
    header.map((cell) => cell.replace(/^\uFEFF/, '').trim()),
    rows,
  );
}
