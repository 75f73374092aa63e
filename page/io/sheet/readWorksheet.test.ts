import { describe, expect, it, vi } from 'vitest';
import { readWorksheet } from './readWorksheet';
import { SheetReadFailure } from './sheetReadFailure';
import { xmlWalker } from './walkXml';

vi.mock('./sheetLimits', async (original) => ({
  ...(await original<typeof import('./sheetLimits')>()),
  maxSheetCells: 4,
}));

const context = { sharedStrings: [], formats: [], system1904: false };
const sheet = (rows: string) => `<worksheet><sheetData>${rows}</sheetData></worksheet>`;

describe('readWorksheet', () => {
  it('stops at the first cell past the bound, counting only cells that hold something', async () => {
    const walk = await xmlWalker();
    const four =
      '<row r="1"><c r="A1"><v>1</v></c><c r="B1"/><c r="C1"><v>2</v></c></row>' +
      '<row r="2"><c r="A2"><v>3</v></c><c r="B2"><v>4</v></c></row>';
    expect(readWorksheet(walk, sheet(four), context)).toHaveLength(2);
    const five = `${four}<row r="3"><c r="A3"><v>5</v></c></row>`;
    expect(() => readWorksheet(walk, sheet(five), context)).toThrow(
      new SheetReadFailure('tooExpanded'),
    );
  });

  it('drops cells beyond the last column a workbook has', async () => {
    const walk = await xmlWalker();
    const rows = readWorksheet(
      walk,
      sheet('<row r="1"><c r="XFD1"><v>1</v></c><c r="XFE1"><v>2</v></c></row>'),
      context,
    );
    expect(rows[0].cells.length).toBe(16_384);
  });
});
