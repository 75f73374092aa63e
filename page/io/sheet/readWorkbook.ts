import { buildSheetTable } from './buildSheetTable';
import { readWorksheet, type SheetContext } from './readWorksheet';
import { SheetReadFailure } from './sheetReadFailure';
import type { SheetSource, SheetTable } from './sheetTable';
import { openWorkbookArchive } from './workbookArchive';
import {
  readCellFormats,
  readRelationships,
  readSharedStrings,
  readWorkbookList,
  relationshipsPath,
  type Relationship,
} from './workbookParts';
import { xmlWalker } from './walkXml';

function targetOf(relationships: readonly Relationship[], type: string): string | undefined {
  return relationships.find((relationship) => relationship.type === type)?.path;
}

// An XLSX workbook: its visible sheets that hold data, and the table of the chosen one (by default
// the first).
export async function readWorkbook(bytes: Uint8Array, chosenSheet?: string): Promise<SheetSource> {
  const archive = await openWorkbookArchive(bytes);
  const walk = await xmlWalker();
  const packageRelationships = archive.read(['_rels/.rels']).get('_rels/.rels');
  const workbookPath =
    (packageRelationships &&
      targetOf(readRelationships(walk, packageRelationships, ''), 'officeDocument')) ??
    'xl/workbook.xml';
  const workbookRelationshipsPath = relationshipsPath(workbookPath);
  const workbookParts = archive.read([workbookPath, workbookRelationshipsPath]);
  const workbookXml = workbookParts.get(workbookPath);
  const relationshipsXml = workbookParts.get(workbookRelationshipsPath);
  if (workbookXml === undefined || relationshipsXml === undefined) {
    throw new SheetReadFailure('notATable');
  }
  const list = readWorkbookList(walk, workbookXml);
  const relationships = readRelationships(walk, relationshipsXml, workbookPath);
  const sheetPaths = new Map(
    relationships
      .filter((relationship) => relationship.type === 'worksheet')
      .map((relationship) => [relationship.id, relationship.path]),
  );
  const sheets = list.sheets.flatMap(({ name, relationshipId }) => {
    const path = sheetPaths.get(relationshipId);
    return path === undefined ? [] : [{ name, path }];
  });
  const stringsPath = targetOf(relationships, 'sharedStrings');
  const stylesPath = targetOf(relationships, 'styles');
  const parts = archive.read([
    ...[stringsPath, stylesPath].filter((path) => path !== undefined),
    ...sheets.map((sheet) => sheet.path),
  ]);
  const partText = (path: string | undefined) => (path === undefined ? undefined : parts.get(path));
  const stringsXml = partText(stringsPath);
  const stylesXml = partText(stylesPath);
  const context: SheetContext = {
    sharedStrings: stringsXml === undefined ? [] : readSharedStrings(walk, stringsXml),
    formats: stylesXml === undefined ? [] : readCellFormats(walk, stylesXml),
    system1904: list.system1904,
  };
  const tables: { name: string; table: SheetTable }[] = [];
  for (const sheet of sheets) {
    const xml = parts.get(sheet.path);
    const table =
      xml === undefined ? undefined : buildSheetTable(readWorksheet(walk, xml, context));
    if (table) tables.push({ name: sheet.name, table });
  }
  const chosen = tables.find((sheet) => sheet.name === chosenSheet) ?? tables[0];
  if (!chosen) throw new SheetReadFailure('notATable');
  return {
    kind: 'workbook',
    sheets: tables.map((sheet) => sheet.name),
    sheet: chosen.name,
    table: chosen.table,
  };
}
