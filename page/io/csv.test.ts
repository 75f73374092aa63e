import { describe, expect, it } from 'vitest';
import { parseCsvRows, splitCsvLine } from './csv';

describe('splitCsvLine', () => {
  it.each([
    ['plain fields', 'a,b,c', ['a', 'b', 'c']],
    ['blanks around fields are trimmed', '  a , b\t,c  ', ['a', 'b', 'c']],
    ['blanks inside quotes at the ends are trimmed too', '" a ",b', ['a', 'b']],
    ['quoted comma', '"Hello, world",x', ['Hello, world', 'x']],
    ['quotes in the middle of a field', 'ab"c,d"e,f', ['abc,de', 'f']],
    ['doubled quote inside quotes', '"say ""hi""",x', ['say "hi"', 'x']],
    ['doubled quote outside quotes toggles twice', 'a""b', ['ab']],
    ['open quote runs to the end of the line', 'a,"b,c', ['a', 'b,c']],
    ['empty line', '', ['']],
    ['only commas', ',,', ['', '', '']],
    ['trailing comma', 'a,', ['a', '']],
  ])('%s', (_case, line, fields) => {
    expect(splitCsvLine(line)).toEqual(fields);
  });
});

describe('parseCsvRows', () => {
  it('gives the same rows for CRLF and LF line ends, skipping blank lines anywhere', () => {
    const lines = ['', 'name,price', '   ', 'Lamp,12', '', '\t', 'Desk,30', ''];
    const expected = [
      { name: 'Lamp', price: '12' },
      { name: 'Desk', price: '30' },
    ];
    expect(parseCsvRows(lines.join('\n'))).toEqual(expected);
    expect(parseCsvRows(lines.join('\r\n'))).toEqual(expected);
  });

  it('keeps a carriage return that is not before a line feed inside the line', () => {
    expect(parseCsvRows('name,notes\nA,x\ry')).toEqual([{ name: 'A', notes: 'x\ry' }]);
  });

  it.each([
    ['empty text', ''],
    ['header only', 'name,type'],
    ['header and blank lines', '\nname,type\n  \n\r\n'],
  ])('has no rows for %s', (_case, text) => {
    expect(parseCsvRows(text)).toEqual([]);
  });

  it('fills missing fields with empty text and ignores extra ones', () => {
    expect(parseCsvRows('name,type,brand\nA\nB,t,b,extra,more')).toEqual([
      { name: 'A', type: '', brand: '' },
      { name: 'B', type: 't', brand: 'b' },
    ]);
  });

  it('maps Chinese headers and keeps unknown or differently cased ones as they are', () => {
    const text =
      '名称,类型,品牌,作者,制造商,购买日期,价格,状态,进度,备注,标签,图片,Name,颜色\n' +
      'n,t,b,a,m,2024-05-01,1,s,2,no,x|y,img,N,red';
    expect(parseCsvRows(text)).toEqual([
      {
        name: 'n',
        type: 't',
        brand: 'b',
        author: 'a',
        manufacturer: 'm',
        purchaseDate: '2024-05-01',
        price: '1',
        status: 's',
        progress: '2',
        notes: 'no',
        tags: 'x|y',
        image: 'img',
        Name: 'N',
        颜色: 'red',
      },
    ]);
  });

  it('lets the later of two headers for the same field win, even when empty', () => {
    expect(parseCsvRows('name,名称\nfirst,\nfirst,second')).toEqual([
      { name: '' },
      { name: 'second' },
    ]);
  });

  it('starts a new row at a line break inside quotes', () => {
    expect(parseCsvRows('name,notes\n"A,"line one\nline two"')).toEqual([
      { name: 'A,line one', notes: '' },
      { name: 'line two', notes: '' },
    ]);
  });

  it('does not treat inherited member names as header aliases', () => {
    expect(parseCsvRows('constructor,name\nx,A')).toEqual([{ constructor: 'x', name: 'A' }]);
  });
});
