import { cellFormatKind, type CellFormatKind } from './cellFormats';
import { unescapeOoxmlText } from './ooxmlText';
import type { XmlWalk } from './walkXml';

// Readers of the parts around a workbook's sheets: relationships, the sheet list, the shared
// strings and the cell formats.

export interface Relationship {
  id: string;
  // The last segment of the relationship's type, such as "worksheet" or "styles".
  type: string;
  // The target part's path inside the archive.
  path: string;
}

export interface WorkbookSheet {
  name: string;
  relationshipId: string;
}

export interface WorkbookList {
  // The visible sheets, in workbook order.
  sheets: WorkbookSheet[];
  system1904: boolean;
}

function parentOf(path: readonly string[]): string | undefined {
  return path[path.length - 2];
}

// Where a part's relationships are: beside it, in _rels/<name>.rels.
export function relationshipsPath(partPath: string): string {
  const slash = partPath.lastIndexOf('/') + 1;
  return `${partPath.slice(0, slash)}_rels/${partPath.slice(slash)}.rels`;
}

function decodedTarget(target: string): string {
  try {
    return decodeURIComponent(target);
  } catch {
    return target;
  }
}

// A target is a URI relative to its source part's folder, or absolute from the archive's root.
function resolveTarget(sourcePath: string, target: string): string {
  const segments = target.startsWith('/') ? [] : sourcePath.split('/').slice(0, -1);
  for (const segment of decodedTarget(target).split('/')) {
    if (segment === '..') segments.pop();
    else if (segment !== '.' && segment !== '') segments.push(segment);
  }
  return segments.join('/');
}

export function readRelationships(walk: XmlWalk, xml: string, sourcePath: string): Relationship[] {
  const relationships: Relationship[] = [];
  walk(xml, {
    open(path, attribute) {
      if (path[path.length - 1] !== 'Relationship') return;
      const [id, type, target] = ['Id', 'Type', 'Target'].map((name) => attribute(name) ?? '');
      if (attribute('TargetMode') === 'External') return;
      const resolved = resolveTarget(sourcePath, target);
      relationships.push({ id, type: type.slice(type.lastIndexOf('/') + 1), path: resolved });
    },
  });
  return relationships;
}

export function readWorkbookList(walk: XmlWalk, xml: string): WorkbookList {
  const list: WorkbookList = { sheets: [], system1904: false };
  walk(xml, {
    open(path, attribute) {
      const name = path[path.length - 1];
      if (name === 'workbookPr') {
        const flag = attribute('date1904');
        list.system1904 = flag === '1' || flag === 'true';
      } else if (name === 'sheet' && parentOf(path) === 'sheets') {
        const state = attribute('state');
        if (state === 'hidden' || state === 'veryHidden') return;
        list.sheets.push({
          name: attribute('name') ?? '',
          relationshipId: attribute('r:id') ?? '',
        });
      }
    },
  });
  return list;
}

// Each shared string is its plain text or its runs' texts joined; phonetic guides (rPh) are not
// part of the value.
export function readSharedStrings(walk: XmlWalk, xml: string): string[] {
  const strings: string[] = [];
  let current = '';
  walk(xml, {
    open(path) {
      if (path[path.length - 1] === 'si') current = '';
    },
    text(path, text) {
      const depth = path.length;
      if (path[depth - 1] !== 't') return;
      const parent = path[depth - 2];
      if (parent === 'si' || (parent === 'r' && path[depth - 3] === 'si')) current += text;
    },
    close(path) {
      if (path[path.length - 1] === 'si') strings.push(unescapeOoxmlText(current));
    },
  });
  return strings;
}

// The kind of each cell format, by its index (a cell's s attribute).
export function readCellFormats(walk: XmlWalk, xml: string): CellFormatKind[] {
  const codes = new Map<number, string>();
  const formatIds: number[] = [];
  walk(xml, {
    open(path, attribute) {
      const name = path[path.length - 1];
      const parent = parentOf(path);
      const id = Number(attribute('numFmtId') ?? 0);
      if (name === 'numFmt' && parent === 'numFmts') codes.set(id, attribute('formatCode') ?? '');
      else if (name === 'xf' && parent === 'cellXfs') formatIds.push(id);
    },
  });
  return formatIds.map((id) => cellFormatKind(id, codes.get(id)));
}
