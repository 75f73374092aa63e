import { describe, expect, it } from 'vitest';
import { cellFormatKind, type CellFormatKind } from './cellFormats';

describe('cellFormatKind', () => {
  it.each<[number, string | undefined, CellFormatKind]>([
    [0, undefined, 'number'],
    [9, undefined, 'percent'],
    [10, undefined, 'percent'],
    [14, undefined, 'date'],
    [31, undefined, 'date'],
    [32, undefined, 'number'],
    [20, undefined, 'number'],
    [14, '0.00', 'number'],
    [164, 'General', 'number'],
    [164, '"¥"#,##0.00', 'number'],
    [164, '[$¥-804]#,##0.00;[Red]-[$¥-804]#,##0.00', 'number'],
    [164, '#,##0_);[Red](#,##0)', 'number'],
    [164, '0.00E+00', 'number'],
    [164, '"%"0', 'number'],
    [164, '0.0%', 'percent'],
    [164, '0%;[Red]-0%', 'percent'],
    [164, 'yyyy-mm-dd', 'date'],
    [164, 'yyyy"年"m"月"d"日"', 'date'],
    [164, '[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy', 'date'],
    [164, 'd-mmm', 'date'],
    [164, 'mm:ss', 'number'],
    [164, '[h]:mm', 'number'],
  ])('format %i %s is a %s', (id, code, kind) => {
    expect(cellFormatKind(id, code)).toBe(kind);
  });
});
