import { daySerial } from './excelDates';
import { escapeOoxmlText } from './ooxmlText';
import type { SheetCell } from './sheetTable';

export const workbookMimeType = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

const mainNamespace = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const relationshipNamespace = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const packageNamespace = 'http://schemas.openxmlformats.org/package/2006';
const xmlDeclaration = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>';
// Cell format 1 shows a date as yyyy-mm-dd whatever the reader's locale.
const dateStyle = 1;

function escapeAttribute(text: string): string {
  return escapeOoxmlText(text).replaceAll('"', '&quot;');
}

function columnName(index: number): string {
  let name = '';
  for (let rest = index + 1; rest > 0; rest = Math.floor((rest - 1) / 26)) {
    name = String.fromCharCode(65 + ((rest - 1) % 26)) + name;
  }
  return name;
}

function textCell(reference: string, text: string): string {
  return `<c r="${reference}" t="inlineStr"><is><t xml:space="preserve">${escapeOoxmlText(text)}</t></is></c>`;
}

// Text stays text (a value starting with = is never a formula here); a number is a number cell; a
// date is a date cell, or its ISO day as text where the workbook's day count does not reach.
function cellXml(reference: string, cell: SheetCell): string {
  if (cell instanceof Date) {
    const serial = daySerial(cell);
    return serial === undefined
      ? textCell(reference, cell.toISOString().slice(0, 10))
      : `<c r="${reference}" s="${dateStyle}"><v>${serial}</v></c>`;
  }
  if (typeof cell === 'number') {
    return Number.isFinite(cell) ? `<c r="${reference}"><v>${cell}</v></c>` : '';
  }
  return cell === '' ? '' : textCell(reference, cell);
}

function sheetXml(rows: readonly (readonly SheetCell[])[]): string {
  const width = rows.reduce((widest, cells) => Math.max(widest, cells.length), 0);
  const columns = Array.from({ length: width }, (_, index) => columnName(index));
  const parts = [`${xmlDeclaration}<worksheet xmlns="${mainNamespace}"><sheetData>`];
  rows.forEach((cells, rowIndex) => {
    const number = rowIndex + 1;
    parts.push(`<row r="${number}">`);
    cells.forEach((cell, column) => parts.push(cellXml(columns[column] + number, cell)));
    parts.push('</row>');
  });
  parts.push('</sheetData></worksheet>');
  return parts.join('');
}

// A sheet name holds at most 31 characters and none of : \ / ? * [ ].
function sheetNameOf(name: string): string {
  return (
    name
      .replace(/[:\\/?*[\]]/g, ' ')
      .trim()
      .slice(0, 31) || 'Sheet1'
  );
}

function workbookParts(sheetName: string, sheet: string): Record<string, string> {
  const relationship = (id: string, type: string, target: string) =>
    `<Relationship Id="${id}" Type="${relationshipNamespace}/${type}" Target="${target}"/>`;
  const relationships = (...items: string[]) =>
    `${xmlDeclaration}<Relationships xmlns="${packageNamespace}/relationships">${items.join('')}</Relationships>`;
  const contentType = (part: string, type: string) =>
    `<Override PartName="/xl/${part}" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.${type}+xml"/>`;
  return {
    '[Content_Types].xml':
      `${xmlDeclaration}<Types xmlns="${packageNamespace}/content-types">` +
      '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
      '<Default Extension="xml" ContentType="application/xml"/>' +
      contentType('workbook.xml', 'sheet.main') +
      contentType('worksheets/sheet1.xml', 'worksheet') +
      contentType('styles.xml', 'styles') +
      '</Types>',
    '_rels/.rels': relationships(relationship('rId1', 'officeDocument', 'xl/workbook.xml')),
    'xl/workbook.xml':
      `${xmlDeclaration}<workbook xmlns="${mainNamespace}" xmlns:r="${relationshipNamespace}">` +
      `<sheets><sheet name="${escapeAttribute(sheetNameOf(sheetName))}" sheetId="1" r:id="rId1"/></sheets></workbook>`,
    'xl/_rels/workbook.xml.rels': relationships(
      relationship('rId1', 'worksheet', 'worksheets/sheet1.xml'),
      relationship('rId2', 'styles', 'styles.xml'),
    ),
    'xl/styles.xml':
      `${xmlDeclaration}<styleSheet xmlns="${mainNamespace}">` +
      '<numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy-mm-dd"/></numFmts>' +
      '<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>' +
      '<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>' +
      '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>' +
      '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>' +
      '<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>' +
      '<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs>' +
      '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>' +
      '</styleSheet>',
    'xl/worksheets/sheet1.xml': sheet,
  };
}

// An XLSX workbook of one sheet: the header row, then the rows.
export async function writeWorkbook(
  header: string[],
  rows: SheetCell[][],
  sheetName: string,
): Promise<Blob> {
  const { zipSync } = await import('fflate');
  const parts = workbookParts(sheetName, sheetXml([header, ...rows]));
  const encoder = new TextEncoder();
  // The fastest deflate level: an export is written while the user waits, and costs a tenth more
  // space than the default level.
  const archive = zipSync(
    Object.fromEntries(Object.entries(parts).map(([path, xml]) => [path, encoder.encode(xml)])),
    { level: 1 },
  );
  return new Blob([archive], { type: workbookMimeType });
}
