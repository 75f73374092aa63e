import { beforeEach, describe, expect, it } from 'vitest';
import type { Item } from '../../store';
import { sheetMappingsKey } from '../../store/sheetMappings';
import { textSource } from '../../tests/support/sheetSources';
import { guessMapping, rememberMapping } from './guessMapping';
import { draftsToImport, sheetDrafts } from './sheetDrafts';
import type { SheetMapping } from './sheetMapping';

beforeEach(() => {
  localStorage.clear();
});

const handList = textSource(
  [
    '物品名称',
    '分类',
    'Brand',
    '入手日期',
    '单价',
    '完成度',
    '说明',
    'Comments',
    '标签',
    '封面',
    '颜色',
  ],
  [
    [
      '台灯',
      '家居',
      'IKEA',
      '2024/5/1',
      '¥129',
      '50%',
      '<b>卧室</b>',
      '',
      '灯|家',
      'data:image/png;base64,AA',
      '白',
    ],
    ['', '', '', 'never', 'free', '', '', '', '', '', ''],
    ['Ｋｉｎｄｌｅ', '', '', '31/12/2023', '€9,90', 'most', '', '送人', '', '', ''],
    ['kindle', '数码', '', '2023-02-30', '2.5万', '', '', '', '', '', ''],
    ['沙丘', '书籍', '', '', '', '', '', '', '', '', ''],
  ],
);

describe('a list kept by hand', () => {
  it('is mapped from its header names in either language, covers only from data addresses', () => {
    const mapping = guessMapping(handList);
    expect(mapping).toEqual({
      columns: [
        'name',
        'type',
        'brand',
        'purchaseDate',
        'price',
        'progress',
        'notes',
        'notes',
        'tags',
        'image',
        '',
      ],
      type: { kind: 'column' },
      dateOrder: 'dmy',
      rules: {},
    });
    expect(
      guessMapping(textSource(['Title', '封面'], [['x', 'https://a.example/x.jpg']])).columns,
    ).toEqual(['name', '']);
  });

  it('reports each value it cannot read with the row number and column, and leaves it empty', () => {
    const result = sheetDrafts(handList, guessMapping(handList), []);
    expect(result.droppedWithoutName).toBe(1);
    expect(result.problems).toEqual([
      { rowNumber: 4, column: '单价', value: '€9,90', kind: 'price' },
      { rowNumber: 4, column: '完成度', value: 'most', kind: 'progress' },
      { rowNumber: 5, column: '入手日期', value: '2023-02-30', kind: 'date' },
    ]);
    expect(result.rows.map((row) => [row.rowNumber, row.draft])).toEqual([
      [
        2,
        {
          name: '台灯',
          type: '家居',
          brand: 'IKEA',
          author: '',
          manufacturer: '',
          image: 'data:image/png;base64,AA',
          status: '',
          notes: '卧室',
          tags: ['灯', '家'],
          purchaseDate: new Date('2024-05-01T00:00:00Z'),
          price: 129,
          progress: 50,
        },
      ],
      [
        4,
        expect.objectContaining({
          name: 'Ｋｉｎｄｌｅ',
          type: '其他',
          notes: 'Comments: 送人',
          purchaseDate: new Date('2023-12-31T00:00:00Z'),
        }),
      ],
      [5, expect.objectContaining({ name: 'kindle', type: '数码', price: 25000 })],
      [6, expect.objectContaining({ name: '沙丘' })],
    ]);
    expect(result.rows[1].draft).not.toHaveProperty('price');
    expect(result.rows[1].draft).not.toHaveProperty('progress');
    expect(result.rows[2].draft).not.toHaveProperty('purchaseDate');
  });

  it('marks names already in the library or in an earlier row, and skips them on request', () => {
    const library = [{ _id: 1, name: '  沙丘 ' }, { _id: 2, name: 7 }, null] as unknown as Item[];
    const result = sheetDrafts(handList, guessMapping(handList), library);
    expect(result.rows.map((row) => [row.draft.name, row.duplicate])).toEqual([
      ['台灯', null],
      ['Ｋｉｎｄｌｅ', null],
      ['kindle', 'file'],
      ['沙丘', 'library'],
    ]);
    expect(draftsToImport(result, true).map((draft) => draft.name)).toEqual([
      '台灯',
      'Ｋｉｎｄｌｅ',
    ]);
    expect(draftsToImport(result, false)).toHaveLength(4);
  });

  it('follows the choices the user makes: one type for all, the date order, the main notes', () => {
    const guessed = guessMapping(handList);
    const mapping: SheetMapping = {
      ...guessed,
      type: { kind: 'fixed', name: '  ' },
      dateOrder: 'mdy',
      notesColumn: 7,
      columns: guessed.columns.map((choice, column) => (column === 10 ? 'notes' : choice)),
    };
    const result = sheetDrafts(handList, mapping, []);
    expect(result.rows[0].draft).toMatchObject({ type: '其他', notes: '说明: 卧室\n颜色: 白' });
    expect(result.rows[1].draft).toMatchObject({ notes: '送人' });
    expect(result.problems).toContainEqual({
      rowNumber: 4,
      column: '入手日期',
      value: '31/12/2023',
      kind: 'date',
    });
  });
});

describe('remembered mappings', () => {
  it('offers a changed mapping again for the same header row and forgets one changed back', () => {
    const guessed = guessMapping(handList);
    const changed: SheetMapping = {
      ...guessed,
      columns: guessed.columns.map((choice, column) => (column === 10 ? 'status' : choice)),
      type: { kind: 'fixed', name: '家居' },
    };
    rememberMapping(handList, changed);
    const sameHeader = textSource(handList.table.header, [
      ['灯', '', '', '', '', '', '', '', '', '', ''],
    ]);
    expect(guessMapping(sameHeader)).toEqual({ ...changed, dateOrder: 'dmy' });
    expect(guessMapping(textSource(['物品名称'], [])).columns).toEqual(['name']);

    rememberMapping(handList, { ...guessed, type: { name: '', kind: 'column' } as never });
    expect(guessMapping(sameHeader).type).toEqual({ kind: 'column' });
    rememberMapping(handList, guessed);
    expect(localStorage.getItem(sheetMappingsKey)).toBeNull();
  });

  it('ignores remembered choices that do not fit the header', () => {
    const guessed = guessMapping(handList);
    rememberMapping(handList, { ...guessed, columns: ['name'] });
    expect(guessMapping(handList)).toEqual(guessed);
    rememberMapping(handList, {
      ...guessed,
      columns: guessed.columns.map(() => 'colour' as never),
    });
    expect(guessMapping(handList)).toEqual(guessed);
  });
});

describe('rows of a workbook', () => {
  it('takes cells as the workbook typed them', () => {
    const source = textSource(
      ['名称', '价格', '进度', '购买日期'],
      [[20240501, 12.5, 0.5, new Date(Date.UTC(2024, 4, 1))]],
    );
    const [row] = sheetDrafts(source, guessMapping(source), []).rows;
    expect(row.draft).toMatchObject({
      name: '20240501',
      price: 12.5,
      progress: 0.5,
      purchaseDate: new Date('2024-05-01T00:00:00Z'),
    });
  });
});
