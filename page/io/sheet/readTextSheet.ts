import { buildSheetTable } from './buildSheetTable';
import { decodeSheetText } from './decodeSheetText';
import { parseDelimited } from './parseDelimited';
import { unescapeSheetText } from './sheetEscapes';
import { SheetReadFailure } from './sheetReadFailure';
import type { SheetEncoding, SheetSource } from './sheetTable';

// A CSV or TSV file; each record's number is its place in the file, so a quoted field spanning
// lines keeps the rows after it numbered as a spreadsheet shows them.
export async function readTextSheet(
  bytes: Uint8Array,
  encoding?: SheetEncoding,
): Promise<SheetSource> {
  const decoded = decodeSheetText(bytes, encoding);
  if (!decoded) throw new SheetReadFailure('notATable');
  const records = await parseDelimited(decoded.text);
  const table = buildSheetTable(
    records.map((cells, index) => ({ number: index + 1, cells })),
    unescapeSheetText,
  );
  if (!table) throw new SheetReadFailure('notATable');
  return { kind: 'text', encoding: decoded.encoding, sheets: [], table };
}
