import { describe, expect, it } from 'vitest';
import type { Item } from '../../store';
import { csvText, exportCsv, exportFileName, exportTable } from './sheetExport';

const items = [
  {
    _id: 2,
    name: '=HYPERLINK("x")',
    type: '书籍',
    brand: 'Ace, Inc',
    author: '',
    manufacturer: '@maker',
    image: 'data:image/png;base64,AA',
    purchaseDate: '2024-05-01T23:30:00.000Z',
    price: 1299.5,
    status: '-',
    progress: 40,
    notes: 'line "one"\nline two',
    tags: [{ _id: 1, name: 'a' }, { name: 'b c' }],
    progressHistory: [{ timestamp: '2024-05-02T00:00:00.000Z', progress: 40, notes: '' }],
  },
  { _id: 1, name: 'Lamp', purchaseDate: null, price: 'about 5', tags: 'x' },
  null,
] as unknown as Item[];

describe('export', () => {
  it('gives the library in library order under the header names of the interface language', () => {
    expect(exportTable(items, 'en')).toEqual({
      header:
        'name,type,brand,author,manufacturer,purchaseDate,price,status,progress,notes,tags'.split(
          ',',
        ),
      rows: [
        [
          '=HYPERLINK("x")',
          '书籍',
          'Ace, Inc',
          '',
          '@maker',
          new Date('2024-05-01T00:00:00.000Z'),
          1299.5,
          '-',
          40,
          'line "one"\nline two',
          'a|b c',
        ],
        ['Lamp', '', '', '', '', '', 'about 5', '', '', '', ''],
      ],
    });
    expect(exportTable([], 'zh').header.join(',')).toBe(
      '名称,类型,品牌,作者,制造商,购买日期,价格,状态,进度,备注,标签',
    );
  });

  it('writes CSV with a byte order mark and CRLF, quoting and guarding what needs it', async () => {
    const expected =
      '名称,类型,品牌,作者,制造商,购买日期,价格,状态,进度,备注,标签\r\n' +
      '"\'=HYPERLINK(""x"")",书籍,"Ace, Inc",,\'@maker,2024-05-01,1299.5,\'-,40,"line ""one""\nline two",a|b c\r\n' +
      'Lamp,,,,,,about 5,,,,\r\n';
    expect(csvText(exportTable(items, 'zh'))).toBe(expected);
    const blob = exportCsv(items, 'zh');
    expect(blob.type).toBe('text/csv;charset=utf-8');
    const bytes = new Uint8Array(await blob.arrayBuffer());
    expect([...bytes.slice(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    expect(new TextDecoder().decode(bytes)).toBe(expected);
  });

  it('names the file after the UTC instant, as the backup does', () => {
    const instant = new Date(Date.UTC(2025, 2, 7, 9, 5, 2, 481));
    expect(exportFileName(instant, 'csv')).toBe('curiotheque-2025-03-07T09-05-02-481Z.csv');
    expect(exportFileName(instant, 'xlsx')).toBe('curiotheque-2025-03-07T09-05-02-481Z.xlsx');
  });
});
