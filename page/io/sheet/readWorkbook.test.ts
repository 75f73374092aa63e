import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import {
  workbookFile,
  workbookParts,
  zipParts,
  type WorkbookFixture,
} from '../../tests/support/workbookFixture';
import { readSheetFile } from './readSheetFile';
import type { SheetRead } from './sheetTable';

const may1st2024 = new Date(Date.UTC(2024, 4, 1));

// Cell formats by index: 1 a built-in date, 2 a currency, 3 the built-in percentage, 4 a custom
// one, 5 a Chinese date.
const styles =
  '<numFmts count="3"><numFmt numFmtId="164" formatCode="&quot;¥&quot;#,##0.00"/>' +
  '<numFmt numFmtId="165" formatCode="0.0%"/>' +
  '<numFmt numFmtId="166" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/></numFmts>' +
  '<cellXfs count="6"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="9"/>' +
  '<xf numFmtId="165"/><xf numFmtId="166"/></cellXfs>';

const shelves: WorkbookFixture = {
  styles,
  sharedStrings: [
    '<t>名称</t>',
    '<r><t>活</t></r><r><rPr><b/></rPr><t xml:space="preserve">着 </t></r>',
    '<t>東京</t><rPh sb="0" eb="2"><t>トウキョウ</t></rPh>',
    '<t>line one_x000D_\nline two &amp; _x005F_x0041_</t>',
  ],
  sheets: [
    {
      name: 'Lookup',
      state: 'hidden',
      data: '<row r="1"><c r="A1" t="inlineStr"><is><t>hidden</t></is></c></row>',
    },
    { name: 'Empty', data: '<row r="1"><c r="B1" s="2"/></row>' },
    {
      name: '读过',
      data:
        '<row r="2"><c r="A2" t="s"><v>0</v></c><c r="B2" t="inlineStr"><is><t>价格</t></is></c>' +
        '<c r="C2" t="inlineStr"><is><t>购买日期</t></is></c><c r="D2" t="inlineStr"><is><t>进度</t></is></c>' +
        '<c r="E2" t="inlineStr"><is><t>精确</t></is></c><c r="F2" t="inlineStr"><is><t>入手</t></is></c>' +
        '<c r="G2" t="inlineStr"><is><t>备注</t></is></c></row>' +
        '<row r="3"><c r="A3" t="s"><v>1</v></c><c r="B3" s="2"><v>1299</v></c><c r="C3" s="1"><v>45413</v></c>' +
        '<c r="D3" s="3"><v>0.5</v></c><c r="E3" s="4"><v>0.125</v></c><c r="F3" s="5"><v>45413.75</v></c>' +
        '<c r="G3" t="s"><v>3</v></c></row>' +
        '<row r="4"><c r="C4" s="1"/></row>' +
        '<row r="6"><c r="A6" t="s"><v>2</v></c><c r="B6" t="b"><v>1</v></c>' +
        '<c r="C6" t="d"><v>2024-05-01T00:00:00Z</v></c><c r="D6" t="str"><f>A1&amp;"%"</f><v>=x</v></c>' +
        '<c r="E6" t="e"><v>#N/A</v></c><c r="H6" t="inlineStr"><is><t>beyond the header</t></is></c></row>',
    },
    {
      name: '在读',
      data: '<row r="1"><c r="A1" t="inlineStr"><is><t>标题</t></is></c></row><row r="2"><c r="A2"><v>7</v></c></row>',
    },
  ],
};

function sourceOf(read: SheetRead) {
  if (!read.ok) throw new Error(`read failed: ${read.error}`);
  return read.source;
}

describe('readSheetFile with a workbook', () => {
  it('reads the first visible sheet holding data, with dates, numbers and percentages', async () => {
    expect(sourceOf(await readSheetFile(workbookFile(shelves)))).toEqual({
      kind: 'workbook',
      sheets: ['读过', '在读'],
      sheet: '读过',
      table: {
        header: ['名称', '价格', '购买日期', '进度', '精确', '入手', '备注'],
        rows: [
          ['活着 ', 1299, may1st2024, '50%', '12.5%', may1st2024, 'line one\r\nline two & _x0041_'],
          ['東京', 'TRUE', may1st2024, '=x', '#N/A', '', ''],
        ],
        rowNumbers: [3, 6],
      },
    });
  });

  it('reads the sheet the user picks', async () => {
    const source = sourceOf(await readSheetFile(workbookFile(shelves), { sheet: '在读' }));
    expect(source).toMatchObject({ sheets: ['读过', '在读'], sheet: '在读' });
    expect(source.table).toEqual({ header: ['标题'], rows: [[7]], rowNumbers: [2] });
  });

  it('reads prefixed elements, rows and cells without references, and the 1904 day count', async () => {
    const parts = workbookParts({ date1904: true, styles, sheets: [{ name: 'S', data: '' }] });
    parts['xl/worksheets/sheet1.xml'] =
      '<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>' +
      '<x:row><x:c t="inlineStr"><x:is><x:t>a</x:t></x:is></x:c><x:c t="inlineStr"><x:is><x:t>b</x:t></x:is></x:c></x:row>' +
      '<x:row><x:c s="1"><x:v>43951</x:v></x:c><x:c><x:v>-2.5</x:v></x:c></x:row>' +
      '</x:sheetData></x:worksheet>';
    const read = await readSheetFile(new File([zipParts(parts)], 'x.xlsx'));
    expect(sourceOf(read).table).toEqual({
      header: ['a', 'b'],
      rows: [[may1st2024, -2.5]],
      rowNumbers: [2],
    });
  });

  // A spreadsheet program's own save of a workbook like the one above, with its own shared strings,
  // escaped format codes (\¥#,##0.00, yyyy\年m\月d\日) and explicit number types.
  it('reads a workbook a spreadsheet program saved', async () => {
    const saved = readFileSync(
      `${import.meta.dirname}/../../tests/support/workbooks/resaved-formats.xlsx`,
    );
    expect(sourceOf(await readSheetFile(new File([saved], 'saved.xlsx')))).toEqual({
      kind: 'workbook',
      sheets: ['读过', '在读'],
      sheet: '读过',
      table: {
        header: ['名称', '价格', '日期', '进度', '精确', '入手'],
        rows: [['活着\n第二行', 1299, may1st2024, '50%', '12.5%', may1st2024]],
        rowNumbers: [2],
      },
    });
  });
});
