import { strToU8, zipSync } from 'fflate';

// Hand-made XLSX workbooks for reader tests: each part's XML is given as a workbook program would
// write it, so a test shows exactly what the reader meets.

export interface FixtureSheet {
  name: string;
  // The content of <sheetData>.
  data: string;
  state?: 'hidden' | 'veryHidden';
}

export interface WorkbookFixture {
  sheets: FixtureSheet[];
  // The content of each <si>.
  sharedStrings?: string[];
  // The content of <styleSheet>.
  styles?: string;
  date1904?: boolean;
}

const main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const relationshipTypes = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const packageRelationships = 'http://schemas.openxmlformats.org/package/2006/relationships';

function relationships(items: [string, string, string][]): string {
  const rows = items.map(
    ([id, type, target]) =>
      `<Relationship Id="${id}" Type="${relationshipTypes}/${type}" Target="${target}"/>`,
  );
  return `<?xml version="1.0"?><Relationships xmlns="${packageRelationships}">${rows.join('')}</Relationships>`;
}

const partTypes: [RegExp, string][] = [
  [/workbook\.xml$/, 'sheet.main'],
  [/worksheets\//, 'worksheet'],
  [/sharedStrings/, 'sharedStrings'],
  [/styles/, 'styles'],
];

// Other programs open a workbook only when its content types name its parts.
function contentTypes(paths: string[]): string {
  const overrides = paths.flatMap((path) => {
    const type = partTypes.find(([pattern]) => pattern.test(path))?.[1];
    return type && !path.endsWith('.rels')
      ? [
          `<Override PartName="/${path}" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.${type}+xml"/>`,
        ]
      : [];
  });
  return (
    '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">' +
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
    `<Default Extension="xml" ContentType="application/xml"/>${overrides.join('')}</Types>`
  );
}

export function workbookParts(fixture: WorkbookFixture): Record<string, string> {
  const parts: Record<string, string> = {
    '_rels/.rels': relationships([['rId1', 'officeDocument', 'xl/workbook.xml']]),
  };
  const sheetRelationships: [string, string, string][] = fixture.sheets.map((_, index) => [
    `rIdSheet${index + 1}`,
    'worksheet',
    `worksheets/sheet${index + 1}.xml`,
  ]);
  const sheetList = fixture.sheets.map(
    (sheet, index) =>
      `<sheet name="${sheet.name}" sheetId="${index + 1}"${sheet.state ? ` state="${sheet.state}"` : ''} r:id="rIdSheet${index + 1}"/>`,
  );
  fixture.sheets.forEach((sheet, index) => {
    parts[`xl/worksheets/sheet${index + 1}.xml`] =
      `<?xml version="1.0"?><worksheet xmlns="${main}"><sheetData>${sheet.data}</sheetData></worksheet>`;
  });
  if (fixture.sharedStrings) {
    sheetRelationships.push(['rIdStrings', 'sharedStrings', '/xl/sharedStrings.xml']);
    const items = fixture.sharedStrings.map((item) => `<si>${item}</si>`).join('');
    parts['xl/sharedStrings.xml'] = `<?xml version="1.0"?><sst xmlns="${main}">${items}</sst>`;
  }
  if (fixture.styles) {
    sheetRelationships.push(['rIdStyles', 'styles', 'styles.xml']);
    parts['xl/styles.xml'] =
      `<?xml version="1.0"?><styleSheet xmlns="${main}">${fixture.styles}</styleSheet>`;
  }
  parts['xl/_rels/workbook.xml.rels'] = relationships(sheetRelationships);
  parts['xl/workbook.xml'] =
    `<?xml version="1.0"?><workbook xmlns="${main}" xmlns:r="${relationshipTypes}">` +
    `<workbookPr${fixture.date1904 ? ' date1904="1"' : ''}/><sheets>${sheetList.join('')}</sheets></workbook>`;
  parts['[Content_Types].xml'] = contentTypes(Object.keys(parts));
  return parts;
}

// A copy in a buffer of its own, as a File takes it.
export function zipParts(parts: Record<string, string | Uint8Array>): Uint8Array<ArrayBuffer> {
  return zipSync(
    Object.fromEntries(
      Object.entries(parts).map(([path, data]) => [
        path,
        typeof data === 'string' ? strToU8(data) : data,
      ]),
    ),
  ).slice();
}

export function workbookFile(fixture: WorkbookFixture): File {
  return new File([zipParts(workbookParts(fixture))], 'fixture.xlsx');
}

// Rewrites the uncompressed size that the archive's directory states for one entry.
export function withStatedSize(
  archive: Uint8Array<ArrayBuffer>,
  path: string,
  size: number,
): Uint8Array<ArrayBuffer> {
  const patched = archive.slice();
  const view = new DataView(patched.buffer);
  const name = strToU8(path);
  for (let offset = 0; offset + 46 <= patched.length; offset++) {
    if (view.getUint32(offset, true) !== 0x02014b50) continue;
    const nameLength = view.getUint16(offset + 28, true);
    const entryName = patched.subarray(offset + 46, offset + 46 + nameLength);
    if (
      entryName.length === name.length &&
      entryName.every((byte, index) => byte === name[index])
    ) {
      view.setUint32(offset + 24, size, true);
      return patched;
    }
  }
  throw new Error(`no entry ${path}`);
}
