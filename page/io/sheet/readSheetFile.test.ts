import { describe, expect, it } from 'vitest';
import { withStatedSize, workbookParts, zipParts } from '../../tests/support/workbookFixture';
import { readSheetFile } from './readSheetFile';
import type { SheetCell, SheetRead } from './sheetTable';

const textFile = (text: string) => new File([text], 'list.csv');

interface Expected {
  header: string[];
  rows: SheetCell[][];
  rowNumbers: number[];
}

function tableOf(read: SheetRead) {
  if (!read.ok) throw new Error(`read failed: ${read.error}`);
  return read.source.table;
}

describe('readSheetFile with delimited text', () => {
  it.each<[string, string, Expected]>([
    [
      'commas and LF',
      'name,price\nBook,12\n',
      { header: ['name', 'price'], rows: [['Book', '12']], rowNumbers: [2] },
    ],
    [
      'semicolons and CRLF',
      '名称;价格\r\n书;12,50\r\n笔;3\r\n',
      {
        header: ['名称', '价格'],
        rows: [
          ['书', '12,50'],
          ['笔', '3'],
        ],
        rowNumbers: [2, 3],
      },
    ],
    [
      'tabs',
      'name\tnotes\nBook\ta, b; c\n',
      { header: ['name', 'notes'], rows: [['Book', 'a, b; c']], rowNumbers: [2] },
    ],
    [
      'quoted fields over lines, with doubled quotes and delimiters',
      'name,notes\n"The ""Best"" Book","line one\nline two, still"\nPen,x\n',
      {
        header: ['name', 'notes'],
        rows: [
          ['The "Best" Book', 'line one\nline two, still'],
          ['Pen', 'x'],
        ],
        rowNumbers: [2, 3],
      },
    ],
    [
      'a byte order mark, quoted data and CRLF',
      '\ufeff标题,个人评分\r\n"活着","5"\r\n',
      { header: ['标题', '个人评分'], rows: [['活着', '5']], rowNumbers: [2] },
    ],
    [
      'an extra trailing field on every data row',
      '标题,个人评分\r\n"活着","5",""\r\n"围城","4",""\r\n',
      {
        header: ['标题', '个人评分'],
        rows: [
          ['活着', '5'],
          ['围城', '4'],
        ],
        rowNumbers: [2, 3],
      },
    ],
    [
      'text escapes in header and data',
      '="ISBN",Title,Note\n="0441172717",\'=SUM(A1),"=""a""""b"""\n="",\'-5,\'plain\n',
      {
        header: ['ISBN', 'Title', 'Note'],
        rows: [
          ['0441172717', '=SUM(A1)', 'a"b'],
          ['', '-5', "'plain"],
        ],
        rowNumbers: [2, 3],
      },
    ],
    [
      'blank lines before the header and between rows, short rows',
      '\n,,\n name , price ,\n\n,\nBook\n',
      { header: ['name', 'price'], rows: [['Book', '']], rowNumbers: [6] },
    ],
    [
      'a single column',
      'name\nBook\nPen',
      { header: ['name'], rows: [['Book'], ['Pen']], rowNumbers: [2, 3] },
    ],
    ['a header alone', 'name,price\r\n', { header: ['name', 'price'], rows: [], rowNumbers: [] }],
  ])('reads %s', async (_, text, expected) => {
    const read = await readSheetFile(textFile(text));
    expect(tableOf(read)).toEqual(expected);
    expect(read.ok && read.source).toMatchObject({ kind: 'text', encoding: 'utf-8', sheets: [] });
  });

  it('reads GB18030 bytes, and again in the encoding the user picks', async () => {
    // 书籍,价格 / 活着,12 in GB18030.
    const bytes = new Uint8Array([
      0xca, 0xe9, 0xbc, 0xae, 0x2c, 0xbc, 0xdb, 0xb8, 0xf1, 0x0d, 0x0a, 0xbb, 0xee, 0xd7, 0xc5,
      0x2c, 0x31, 0x32,
    ]);
    const file = new File([bytes], 'list.csv');
    const detected = await readSheetFile(file);
    expect(detected.ok && detected.source.encoding).toBe('gb18030');
    expect(tableOf(detected)).toEqual({
      header: ['书籍', '价格'],
      rows: [['活着', '12']],
      rowNumbers: [2],
    });
    const forced = await readSheetFile(file, { encoding: 'utf-8' });
    expect(forced.ok && forced.source.encoding).toBe('utf-8');
    expect(tableOf(forced).header).toEqual(['\ufffd鼮', '\ufffd\u06f8\ufffd']);
  });
});

describe('readSheetFile refuses', () => {
  const hugeFile = () => {
    const file = new File(['name\nBook\n'], 'big.csv');
    Object.defineProperty(file, 'size', { value: 20 * 1024 * 1024 + 1 });
    return file;
  };
  const workbook = zipParts(
    workbookParts({
      sheets: [
        { name: 'S', data: '<row r="1"><c r="A1" t="inlineStr"><is><t>x</t></is></c></row>' },
      ],
    }),
  );
  // A sheet of pseudo-random letters deflates so little that its archive may state a size a
  // thousand times larger than it stores; the inflater refuses anything beyond that.
  let seed = 1;
  const noise = Array.from({ length: 400_000 }, () => {
    seed ^= seed << 13;
    seed ^= seed >>> 17;
    seed ^= seed << 5;
    return String.fromCharCode(97 + ((seed >>> 0) % 26));
  }).join('');
  const noisyWorkbook = zipParts(
    workbookParts({
      sheets: [
        { name: 'S', data: `<row r="1"><c t="inlineStr"><is><t>${noise}</t></is></c></row>` },
      ],
    }),
  );

  it.each<[string, () => File, SheetRead]>([
    ['a file over 20 MiB', hugeFile, { ok: false, error: 'tooLarge' }],
    [
      'a part stating more than 100 MiB',
      () =>
        new File(
          [withStatedSize(noisyWorkbook, 'xl/worksheets/sheet1.xml', 150 * 1024 * 1024)],
          'bomb.xlsx',
        ),
      { ok: false, error: 'tooExpanded' },
    ],
    [
      'a part inflating to more than it states',
      () => new File([withStatedSize(workbook, 'xl/worksheets/sheet1.xml', 40)], 'cut.xlsx'),
      { ok: false, error: 'unreadable' },
    ],
    ['an empty file', () => textFile(''), { ok: false, error: 'notATable' }],
    ['a file of blank rows', () => textFile('\n ,\n\t\n'), { ok: false, error: 'notATable' }],
    [
      'a binary file',
      () => new File([new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0, 0, 0, 13, 1, 2])], 'x.png'),
      { ok: false, error: 'notATable' },
    ],
    [
      'an archive without a workbook',
      () => new File([zipParts({ 'a.txt': 'name\nBook' })], 'x.xlsx'),
      { ok: false, error: 'notATable' },
    ],
    [
      'a workbook whose sheets hold nothing',
      () =>
        new File(
          [
            zipParts(
              workbookParts({
                sheets: [{ name: 'S', data: '<row r="1"><c r="A1" s="0"/></row>' }],
              }),
            ),
          ],
          'e.xlsx',
        ),
      { ok: false, error: 'notATable' },
    ],
    [
      'a broken archive',
      () => new File([workbook.slice(0, workbook.length - 30)], 'x.xlsx'),
      { ok: false, error: 'unreadable' },
    ],
    [
      'a workbook part with a document type',
      () =>
        new File(
          [
            zipParts({
              ...workbookParts({
                sheets: [
                  { name: 'S', data: '<row><c t="inlineStr"><is><t>&a;</t></is></c></row>' },
                ],
              }),
              'xl/worksheets/sheet1.xml':
                '<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaa">]><worksheet><sheetData><row><c t="inlineStr"><is><t>&a;</t></is></c></row></sheetData></worksheet>',
            }),
          ],
          'x.xlsx',
        ),
      { ok: false, error: 'unreadable' },
    ],
  ])('%s', async (_, file, expected) => {
    expect(await readSheetFile(file())).toEqual(expected);
  });
});
