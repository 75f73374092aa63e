// The same rows of owned things as a CSV text and as a workbook saved the way spreadsheet programs
// save one (shared strings, a date format and an amount format), for timing the spreadsheet
// import.
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { builtInTypes } from '../../tests/lib/library.mjs';

const pagePackage = fileURLToPath(new URL('../../page/package.json', import.meta.url));
const { strToU8, zipSync } = createRequire(pagePackage)('fflate');

const header = ['名称', '类型', '品牌', '购买日期', '价格', '进度', '标签', '备注'];
export const sheetColumns = header.length;
// The workbook's day number of 2024-05-01.
const firstDaySerial = 45413;

function rowsOf(count) {
  return Array.from({ length: count }, (_, index) => {
    const day = (index % 28) + 1;
    return {
      name: `藏品 ${index + 1}`,
      type: builtInTypes[index % builtInTypes.length],
      brand: `Brand ${index % 37}`,
      day,
      date: `2024-05-${String(day).padStart(2, '0')}`,
      price: (index % 500) + 0.5,
      progress: index % 101,
      tags: `tag${index % 9}|常用`,
      notes: `Boxed, row ${index + 1}`,
    };
  });
}

const quoted = (text) => (/[",\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text);

export function sheetCsv(count) {
  const lines = rowsOf(count).map((row) =>
    [row.name, row.type, row.brand, row.date, row.price, row.progress, row.tags, row.notes]
      .map((value) => quoted(String(value)))
      .join(','),
  );
  return [header.join(','), ...lines, ''].join('\r\n');
}

const mainNamespace = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const relationshipNamespace = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const packageNamespace = 'http://schemas.openxmlformats.org/package/2006/relationships';
const declaration = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>';

function relationships(entries) {
  const rows = entries.map(
    ([id, type, target]) =>
      `<Relationship Id="${id}" Type="${relationshipNamespace}/${type}" Target="${target}"/>`,
  );
  return `${declaration}<Relationships xmlns="${packageNamespace}">${rows.join('')}</Relationships>`;
}

const escapeXml = (text) =>
  text.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;');

const columnNames = 'ABCDEFGH';

export function sheetWorkbook(count) {
  const strings = [];
  const stringIndex = new Map();
  let stringCells = 0;
  const shared = (text) => {
    stringCells += 1;
    if (!stringIndex.has(text)) {
      stringIndex.set(text, strings.length);
      strings.push(text);
    }
    return stringIndex.get(text);
  };
  const textCell = (reference, text) => `<c r="${reference}" t="s"><v>${shared(text)}</v></c>`;
  // Styles: 1 a date (built-in format 14), 2 an amount in yuan.
  const numberCell = (reference, value, style) =>
    `<c r="${reference}"${style ? ` s="${style}"` : ''}><v>${value}</v></c>`;
  const rows = [header.map((text, column) => textCell(`${columnNames[column]}1`, text))];
  rowsOf(count).forEach((row, index) => {
    const number = index + 2;
    const at = (column) => `${columnNames[column]}${number}`;
    rows.push([
      textCell(at(0), row.name),
      textCell(at(1), row.type),
      textCell(at(2), row.brand),
      numberCell(at(3), firstDaySerial + row.day - 1, 1),
      numberCell(at(4), row.price, 2),
      numberCell(at(5), row.progress, 0),
      textCell(at(6), row.tags),
      textCell(at(7), row.notes),
    ]);
  });
  const sheetData = rows
    .map((cells, index) => `<row r="${index + 1}">${cells.join('')}</row>`)
    .join('');
  const parts = {
    '[Content_Types].xml':
      `${declaration}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">` +
      '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
      '<Default Extension="xml" ContentType="application/xml"/>' +
      '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>' +
      '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' +
      '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>' +
      '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>' +
      '</Types>',
    '_rels/.rels': relationships([['rId1', 'officeDocument', 'xl/workbook.xml']]),
    'xl/_rels/workbook.xml.rels': relationships([
      ['rId1', 'worksheet', 'worksheets/sheet1.xml'],
      ['rId2', 'styles', 'styles.xml'],
      ['rId3', 'sharedStrings', 'sharedStrings.xml'],
    ]),
    'xl/workbook.xml': `${declaration}<workbook xmlns="${mainNamespace}" xmlns:r="${relationshipNamespace}"><sheets><sheet name="藏品" sheetId="1" r:id="rId1"/></sheets></workbook>`,
    'xl/styles.xml':
      `${declaration}<styleSheet xmlns="${mainNamespace}">` +
      '<numFmts count="1"><numFmt numFmtId="164" formatCode="&quot;¥&quot;#,##0.00"/></numFmts>' +
      '<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14" applyNumberFormat="1"/>' +
      '<xf numFmtId="164" applyNumberFormat="1"/></cellXfs></styleSheet>',
    'xl/worksheets/sheet1.xml': `${declaration}<worksheet xmlns="${mainNamespace}"><sheetData>${sheetData}</sheetData></worksheet>`,
  };
  parts['xl/sharedStrings.xml'] =
    `${declaration}<sst xmlns="${mainNamespace}" count="${stringCells}" uniqueCount="${strings.length}">` +
    strings.map((text) => `<si><t>${escapeXml(text)}</t></si>`).join('') +
    '</sst>';
  return zipSync(
    Object.fromEntries(Object.entries(parts).map(([path, xml]) => [path, strToU8(xml)])),
  );
}
