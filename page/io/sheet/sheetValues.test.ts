import { describe, expect, it } from 'vitest';
import { unguardFormula, guardFormula } from './formulaGuard';
import { guessDateOrder, readSheetDate } from './sheetDates';
import { readSheetPrice, readSheetProgress } from './sheetNumbers';
import type { DateOrder } from './sheetMapping';
import { plainNotes, tagSplitter } from './sheetText';

const utcDay = (day: string) => new Date(`${day}T00:00:00.000Z`);

describe('dates', () => {
  it.each<[string, DateOrder, Date | undefined]>([
    ['2024-05-01', 'mdy', utcDay('2024-05-01')],
    ['2024-05-01T08:30:00Z', 'mdy', new Date('2024-05-01T08:30:00Z')],
    ['2024-05-01T08:30:00+08:00', 'mdy', new Date('2024-05-01T00:30:00Z')],
    ['2024-05-01T08:30', 'mdy', new Date(2024, 4, 1, 8, 30)],
    ['2024/5/1', 'mdy', utcDay('2024-05-01')],
    ['2024-5-1', 'mdy', utcDay('2024-05-01')],
    ['2024.05.01', 'mdy', utcDay('2024-05-01')],
    ['2020/07/17', 'mdy', utcDay('2020-07-17')],
    ['２０２４／５／１', 'mdy', utcDay('2024-05-01')],
    ['2024年5月1日', 'mdy', utcDay('2024-05-01')],
    ['2024年5月', 'mdy', utcDay('2024-05-01')],
    ['2024/05', 'mdy', utcDay('2024-05-01')],
    ['2009/5', 'mdy', utcDay('2009-05-01')],
    ['05/01/2024', 'mdy', utcDay('2024-05-01')],
    ['05/01/2024', 'dmy', utcDay('2024-01-05')],
    ['5.1.2024', 'dmy', utcDay('2024-01-05')],
    ['2019-03-02 21:10:00', 'mdy', new Date(2019, 2, 2, 21, 10, 0)],
    ['2019/3/2 21:10', 'mdy', new Date(2019, 2, 2, 21, 10, 0)],
    ['1994-09-10(多伦多电影节)', 'mdy', utcDay('1994-09-10')],
    ['2010-07-16（中国大陆）', 'mdy', utcDay('2010-07-16')],
    ['2024-02-30', 'mdy', undefined],
    ['2024/13/01', 'mdy', undefined],
    ['13/13/2024', 'dmy', undefined],
    ['2024/5/1 25:00', 'mdy', undefined],
    ['2024/5-1', 'mdy', undefined],
    ['2000', 'mdy', undefined],
    ['Model 3', 'mdy', undefined],
    ['tomorrow', 'mdy', undefined],
  ])('%j read %s gives %s', (text, order, expected) => {
    expect(readSheetDate(text, order)).toEqual(expected);
  });

  it('takes a date cell as it is and no number as a date', () => {
    expect(readSheetDate(utcDay('2024-05-01'), 'mdy')).toEqual(utcDay('2024-05-01'));
    expect(readSheetDate(new Date(Number.NaN), 'mdy')).toBeUndefined();
    expect(readSheetDate(45413, 'mdy')).toBeUndefined();
  });

  it.each<[string[], DateOrder]>([
    [['05/01/2024', '25/12/2023'], 'dmy'],
    [['05/01/2024', '12/25/2023'], 'mdy'],
    [['05/01/2024'], 'mdy'],
    [['25/12/2023', '12/25/2023'], 'mdy'],
    [['2024-25-01', 'x'], 'mdy'],
  ])('the order of %j is guessed as %s', (cells, order) => {
    expect(guessDateOrder(cells.map((cell) => ['name', cell]))).toBe(order);
  });
});

describe('prices and progress', () => {
  it.each<[string | number, number | undefined]>([
    ['¥1,299.00', 1299],
    ['￥45', 45],
    ['899元', 899],
    ['RMB 1299', 1299],
    ['rmb1299', 1299],
    ['CNY 1,299', 1299],
    ['$12.50', 12.5],
    ['£3', 3],
    ['€12', 12],
    ['2.5万', 25000],
    ['1.1万元', 11000],
    ['１２９９', 1299],
    ['1,234,567.5', 1234567.5],
    [' 12.5 ', 12.5],
    ['-3', -3],
    ['1e3', 1000],
    [19.9, 19.9],
    ['€9,90', undefined],
    ['1,29', undefined],
    ['12,34.5', undefined],
    ['abc', undefined],
    ['12 apples', undefined],
    ['万', undefined],
    ['1e999', undefined],
    [Number.NaN, undefined],
  ])('price %j reads as %s', (value, expected) => {
    expect(readSheetPrice(value)).toBe(expected);
  });

  it.each<[string | number, number | undefined]>([
    ['50%', 50],
    ['50 %', 50],
    ['５０％', 50],
    ['50', 50],
    ['33.3', 33.3],
    [75, 75],
    ['150', 100],
    ['-5%', 0],
    ['half', undefined],
    ['', undefined],
  ])('progress %j reads as %s', (value, expected) => {
    expect(readSheetProgress(value)).toBe(expected);
  });
});

describe('tags and notes', () => {
  it.each<[string, string[] | undefined, string[]]>([
    ['a|b, c;d，e；f、g', undefined, ['a', 'b', 'c', 'd', 'e', 'f', 'g']],
    [' a || a ,, b ', undefined, ['a', 'b']],
    ['sci-fi, favorites', [','], ['sci-fi', 'favorites']],
    ['tools;hand, small', [';'], ['tools', 'hand, small']],
    ['a|||||b c|||||a', ['|||||'], ['a', 'b c']],
    ['小说 / 科幻 / 小说', [' / '], ['小说', '科幻']],
    ['', undefined, []],
  ])('%j split on %j gives %j', (text, separators, names) => {
    expect(tagSplitter(separators)(text)).toEqual(names);
  });

  it.each([
    ['one<br>two<br/>three<BR />four', 'one\ntwo\nthree\nfour'],
    ['<div><b>Bold</b> &amp; <i>right</i></div>', 'Bold & right'],
    [
      '&lt;br&gt; stays text &#39;quoted&#x27; &quot;x&quot;&nbsp;y',
      '<br> stays text \'quoted\' "x"\u00a0y',
    ],
    [
      '1 < 2 and 3 > 2 &unknown; &constructor; &#0;',
      '1 < 2 and 3 > 2 &unknown; &constructor; &#0;',
    ],
  ])('notes %j read as %j', (html, text) => {
    expect(plainNotes(html)).toBe(text);
  });

  it.each([
    ['=SUM(A1)', "'=SUM(A1)"],
    ['+1', "'+1"],
    ['-x', "'-x"],
    ['@home', "'@home"],
    ['\tx', "'\tx"],
    ["'=x", "''=x"],
    ["'quoted'", "'quoted'"],
    ['plain', 'plain'],
  ])('%j is exported as %j and read back', (value, guarded) => {
    expect(guardFormula(value)).toBe(guarded);
    expect(unguardFormula(guarded)).toBe(value);
  });
});
