import { maxSheetCells } from './sheetLimits';
import { SheetReadFailure } from './sheetReadFailure';
import type { SheetCell, SheetTable } from './sheetTable';

// A row as a file gives it: its cells by column (a workbook may leave columns out) and its
// number as a spreadsheet shows it.
export interface SheetRow {
  number: number;
  cells: readonly (SheetCell | undefined)[];
}

// Text files carry the marks exporters put on cells; a workbook's text cell holds its value as it
// is, since a spreadsheet keeps leading zeros and never runs a text cell as a formula.
type CellText = (text: string) => string;

const asWritten: CellText = (text) => text;

function headerText(cell: SheetCell | undefined, cellText: CellText): string {
  if (cell === undefined) return '';
  const text = cell instanceof Date ? cell.toISOString().slice(0, 10) : String(cell);
  return cellText(text.trim()).trim();
}

function dataCell(cell: SheetCell | undefined, cellText: CellText): SheetCell {
  if (cell === undefined) return '';
  return typeof cell === 'string' ? cellText(cell) : cell;
}

function isBlank(cell: SheetCell): boolean {
  return typeof cell === 'string' && cell.trim() === '';
}

// The first row holding anything is the header; its empty cells at the end name no column. Data
// rows are cut or padded to the header's length (exporters have written an extra field on every
// row), and rows holding nothing are left out. Undefined when no row holds anything.
export function buildSheetTable(
  rows: Iterable<SheetRow>,
  cellText: CellText = asWritten,
): SheetTable | undefined {
  let header: string[] | undefined;
  const table: SheetTable = { header: [], rows: [], rowNumbers: [] };
  for (const row of rows) {
    if (header === undefined) {
      const cells = Array.from(row.cells, (cell) => headerText(cell, cellText));
      while (cells.length > 0 && cells[cells.length - 1] === '') cells.pop();
      if (cells.length > 0) header = cells;
      continue;
    }
    const cells = Array.from({ length: header.length }, (_, index) =>
      dataCell(row.cells[index], cellText),
    );
    if (cells.every(isBlank)) continue;
    if ((table.rows.length + 1) * header.length > maxSheetCells) {
      throw new SheetReadFailure('tooExpanded');
    }
    table.rows.push(cells);
    table.rowNumbers.push(row.number);
  }
  return header && { ...table, header };
}
