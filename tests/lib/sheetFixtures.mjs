// Spreadsheet files the import assistant is tested with, in the browser and in the real app, and
// the items each should become. Files are given as bytes (Uint8Array) or text.
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { libraryDocument } from './library.mjs';

const pagePackage = fileURLToPath(new URL('../../page/package.json', import.meta.url));
const { strToU8, zipSync } = createRequire(pagePackage)('fflate');

// The library the files are imported into and exported from: two items whose names some rows
// take again, one of them with every field a spreadsheet holds.
export const sheetLibrary = libraryDocument({
  items: [
    {
      _id: 2,
      name: 'Walkman',
      type: '电子产品',
      brand: 'Sony',
      manufacturer: 'Sony Japan',
      purchaseDate: '2024-05-01T00:00:00.000Z',
      price: 199.5,
      status: '在用',
      progress: 30,
      notes: 'Cassette, "WM-2"',
      tags: [{ _id: 1, name: '音乐' }],
      progressHistory: [],
      createdAt: '2026-01-12T09:00:00.000Z',
      updatedAt: '2026-01-12T09:00:00.000Z',
    },
    {
      _id: 1,
      name: '沙丘',
      type: '书籍',
      author: 'Frank Herbert',
      tags: [],
      progressHistory: [],
      createdAt: '2026-01-10T09:00:00.000Z',
      updatedAt: '2026-01-10T09:00:00.000Z',
    },
  ],
  tags: [
    {
      _id: 1,
      name: '音乐',
      parent: null,
      createdAt: '2026-01-10T09:00:00.000Z',
      updatedAt: '2026-01-10T09:00:00.000Z',
    },
  ],
});

// A library export of a well-known book site, in its own header and quirks: text escapes around
// the ISBNs, an HTML review, a comma list of shelves. It is recognised without touching a select.
export const goodreadsCsv = [
  'Book Id,Title,Author,Author l-f,Additional Authors,ISBN,ISBN13,My Rating,Average Rating,Publisher,Binding,Number of Pages,Year Published,Original Publication Year,Date Read,Date Added,Bookshelves,Bookshelves with positions,Exclusive Shelf,My Review,Spoiler,Private Notes,Read Count,Owned Copies',
  '234225,Dune (Dune #1),Frank Herbert,"Herbert, Frank",,"=""0441172717""","=""9780441172719""",5,4.27,Ace Books,Paperback,658,1990,1965,2024/03/02,2024/01/15,"sci-fi, favorites","sci-fi (#3), favorites (#1)",read,"A classic.<br/>Loved the worldbuilding.",,Signed copy,1,1',
  '11588,The Shining,Stephen King,"King, Stephen",,"=""""","=""""",0,4.26,Anchor,Paperback,497,2012,1977,,2024/02/01,horror,horror (#1),to-read,,,,0,0',
  '',
].join('\n');

// What the export's rows become, in file order.
export const goodreadsItems = [
  {
    name: 'Dune (Dune #1)',
    type: '书籍',
    author: 'Frank Herbert',
    brand: 'Ace Books',
    status: 'read',
    progress: 100,
    tagNames: ['sci-fi', 'favorites'],
    notes: 'A classic.\nLoved the worldbuilding.\nPrivate Notes: Signed copy',
  },
  {
    name: 'The Shining',
    type: '书籍',
    author: 'Stephen King',
    brand: 'Anchor',
    status: 'to-read',
    tagNames: ['horror'],
    notes: '',
  },
];

// GB18030 codes of the few Chinese characters the fixtures write; any other character is a
// mistake in a fixture.
const gb18030Codes = new Map(
  Object.entries({
    名: 'c3fb',
    称: 'b3c6',
    类: 'c0e0',
    型: 'd0cd',
    价: 'bcdb',
    格: 'b8f1',
    台: 'cca8',
    灯: 'b5c6',
    收: 'cad5',
    藏: 'b2d8',
    品: 'c6b7',
    茶: 'b2e8',
    杯: 'b1ad',
    其: 'c6e4',
    他: 'cbfb',
  }),
);

function gb18030Bytes(text) {
  const bytes = [];
  for (const character of text) {
    const code = character.charCodeAt(0);
    if (code < 0x80) {
      bytes.push(code);
      continue;
    }
    const hex = gb18030Codes.get(character);
    if (hex === undefined) throw new Error(`No GB18030 code for ${character}`);
    bytes.push(Number.parseInt(hex.slice(0, 2), 16), Number.parseInt(hex.slice(2), 16));
  }
  return Uint8Array.from(bytes);
}

// A list as a Chinese spreadsheet program saves "CSV": the system's code page, no byte order
// mark, CRLF.
export const gb18030Csv = gb18030Bytes('名称,类型,价格\r\n台灯,收藏品,45\r\n茶杯,其他,12.5\r\n');
export const gb18030Items = [
  { name: '台灯', type: '收藏品', price: 45 },
  { name: '茶杯', type: '其他', price: 12.5 },
];

// Two unreadable values: a date that is no day (row 2) and a price that is no amount (row 3).
export const problemCsv = '名称,购买日期,价格\n台灯,2024-13-45,45\n茶杯,2024-05-01,abc\n';
export const problems = [
  { row: 2, column: '购买日期', value: '2024-13-45' },
  { row: 3, column: '价格', value: 'abc' },
];

// Against `sheetLibrary`: row 2 names an item already there (in other case), row 4 repeats row 3.
export const duplicatesCsv = 'name,type\nwalkman,电子产品\n台灯,其他\n台灯,其他\n茶杯,其他\n';
export const duplicatesKept = ['台灯', '茶杯'];

const mainNamespace = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const relationshipNamespace = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const packageNamespace = 'http://schemas.openxmlformats.org/package/2006/relationships';

function relationships(entries) {
  const rows = entries.map(
    ([id, type, target]) =>
      `<Relationship Id="${id}" Type="${relationshipNamespace}/${type}" Target="${target}"/>`,
  );
  return `<?xml version="1.0"?><Relationships xmlns="${packageNamespace}">${rows.join('')}</Relationships>`;
}

function inlineCell(reference, text) {
  return `<c r="${reference}" t="inlineStr"><is><t>${text}</t></is></c>`;
}

function numberCell(reference, value, style) {
  return `<c r="${reference}" s="${style}"><v>${value}</v></c>`;
}

// Cell styles: 1 a date (built-in format 14), 2 an amount in yuan, 3 a percentage (format 9).
const styles =
  '<numFmts count="1"><numFmt numFmtId="164" formatCode="&quot;¥&quot;#,##0.00"/></numFmts>' +
  '<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14" applyNumberFormat="1"/>' +
  '<xf numFmtId="164" applyNumberFormat="1"/><xf numFmtId="9" applyNumberFormat="1"/></cellXfs>';

const workbookSheets = [
  {
    name: '藏品',
    rows: [
      [
        inlineCell('A1', '名称'),
        inlineCell('B1', '购买日期'),
        inlineCell('C1', '价格'),
        inlineCell('D1', '进度'),
      ],
      [
        inlineCell('A2', '相机'),
        numberCell('B2', 45413, 1),
        numberCell('C2', 1299, 2),
        numberCell('D2', 0.5, 3),
      ],
    ],
  },
  {
    name: '说明',
    rows: [[inlineCell('A1', '备注')], [inlineCell('A2', '示例')]],
  },
];

// A workbook of two sheets whose first holds a date, an amount and a percentage cell, each
// formatted as a spreadsheet program formats them.
export function formattedWorkbook() {
  const parts = {
    '_rels/.rels': relationships([['rId1', 'officeDocument', 'xl/workbook.xml']]),
    'xl/_rels/workbook.xml.rels': relationships([
      ...workbookSheets.map((_, index) => [
        `rId${index + 1}`,
        'worksheet',
        `worksheets/sheet${index + 1}.xml`,
      ]),
      ['rIdStyles', 'styles', 'styles.xml'],
    ]),
    'xl/workbook.xml':
      `<?xml version="1.0"?><workbook xmlns="${mainNamespace}" xmlns:r="${relationshipNamespace}"><sheets>` +
      workbookSheets
        .map(
          ({ name }, index) =>
            `<sheet name="${name}" sheetId="${index + 1}" r:id="rId${index + 1}"/>`,
        )
        .join('') +
      '</sheets></workbook>',
    'xl/styles.xml': `<?xml version="1.0"?><styleSheet xmlns="${mainNamespace}">${styles}</styleSheet>`,
  };
  workbookSheets.forEach(({ rows }, index) => {
    const data = rows.map((cells, row) => `<row r="${row + 1}">${cells.join('')}</row>`).join('');
    parts[`xl/worksheets/sheet${index + 1}.xml`] =
      `<?xml version="1.0"?><worksheet xmlns="${mainNamespace}"><sheetData>${data}</sheetData></worksheet>`;
  });
  return zipSync(
    Object.fromEntries(Object.entries(parts).map(([path, xml]) => [path, strToU8(xml)])),
  );
}

export const workbookSheetNames = workbookSheets.map(({ name }) => name);
export const workbookItem = {
  name: '相机',
  type: '其他',
  purchaseDate: '2024-05-01T00:00:00.000Z',
  price: 1299,
  progress: 50,
};

// One byte past the largest file the assistant reads.
export function oversizedCsv() {
  const bytes = new Uint8Array(20 * 1024 * 1024 + 1).fill(0x61);
  bytes.set(strToU8('name\n'));
  return bytes;
}

// Bytes of a picture, which hold no table.
export const notATable = Uint8Array.from([
  0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d, 0x49, 0x48, 0x44, 0x52, 0, 0, 0, 1,
  0, 0, 0, 1, 8, 6, 0, 0, 0, 0x1f, 0x15, 0xc4, 0x89,
]);
