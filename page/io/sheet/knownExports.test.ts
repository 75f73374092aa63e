import { beforeEach, describe, expect, it } from 'vitest';
import type { ItemDraft } from '../../store';
import { textSource, workbookSource } from '../../tests/support/sheetSources';
import { guessMapping } from './guessMapping';
import { sheetDrafts } from './sheetDrafts';
import type { KnownExport, TypeChoice } from './sheetMapping';
import type { SheetCell, SheetSource } from './sheetTable';

function draft(members: Partial<ItemDraft>): ItemDraft {
  return {
    name: '',
    type: '其他',
    brand: '',
    author: '',
    manufacturer: '',
    image: '',
    status: '',
    notes: '',
    tags: [],
    ...members,
  };
}

// A table from a header written as a CSV line and rows given by header name.
function table(
  make: (header: string[], rows: SheetCell[][]) => SheetSource,
  headerLine: string,
  ...rows: Record<string, SheetCell>[]
): SheetSource {
  const header = headerLine.split(',');
  return make(
    header,
    rows.map((row) => header.map((name) => row[name] ?? '')),
  );
}

const text = textSource;
const day = (iso: string) => new Date(`${iso}T00:00:00.000Z`);

interface ExportCase {
  id: KnownExport;
  source: SheetSource;
  type: TypeChoice;
  drafts: ItemDraft[];
}

const book: TypeChoice = { kind: 'fixed', name: '书籍' };
const other: TypeChoice = { kind: 'fixed', name: '其他' };

const goodreadsHeader =
  'Book Id,Title,Author,Author l-f,Additional Authors,ISBN,ISBN13,My Rating,Average Rating,Publisher,Binding,Number of Pages,Year Published,Original Publication Year,Date Read,Date Added,Bookshelves,Bookshelves with positions,Exclusive Shelf,My Review,Spoiler,Private Notes,Read Count,Recommended For,Recommended By,Owned Copies,Original Purchase Date,Original Purchase Location,Condition,Condition Description,BCID';

const cases: ExportCase[] = [
  {
    id: 'goodreads',
    source: table(
      text,
      goodreadsHeader,
      {
        'Book Id': '234225',
        Title: 'Dune (Dune, #1)',
        Author: 'Frank Herbert',
        ISBN: '0441172717',
        Publisher: 'Ace',
        'Date Read': '2024/03/01',
        Bookshelves: 'sci-fi, favorites',
        'Exclusive Shelf': 'read',
        'My Review': 'Spice.<br/><br/>Must &amp; will reread.',
        'Private Notes': 'signed copy',
        'Original Purchase Date': '2019/12/24',
      },
      { Title: 'Hyperion', Author: 'Dan Simmons', 'Exclusive Shelf': 'to-read' },
    ),
    type: book,
    drafts: [
      draft({
        name: 'Dune (Dune, #1)',
        type: '书籍',
        author: 'Frank Herbert',
        brand: 'Ace',
        status: 'read',
        progress: 100,
        tags: ['sci-fi', 'favorites'],
        notes: 'Spice.\n\nMust & will reread.\nPrivate Notes: signed copy',
        purchaseDate: day('2019-12-24'),
      }),
      draft({ name: 'Hyperion', type: '书籍', author: 'Dan Simmons', status: 'to-read' }),
    ],
  },
  {
    id: 'storygraph',
    source: table(
      text,
      'Title,Authors,Contributors,ISBN/UID,Format,Read Status,Date Added,Last Date Read,Dates Read,Read Count,Moods,Pace,Character- or Plot-Driven?,Strong Character Development?,Loveable Characters?,Diverse Characters?,Flawed Characters?,Star Rating,Review,Content Warnings,Content Warning Description,Tags,Owned?',
      {
        Title: 'Piranesi',
        Authors: 'Susanna Clarke',
        'Read Status': 'read',
        'Dates Read': '2025/01/10-2025/02/10',
        'Star Rating': '3.75',
        Review: '<div>Halls &amp; tides</div>',
        Tags: 'fantasy, cosy',
      },
      { Title: 'Circe', Authors: 'Madeline Miller', 'Read Status': 'currently-reading' },
    ),
    type: book,
    drafts: [
      draft({
        name: 'Piranesi',
        type: '书籍',
        author: 'Susanna Clarke',
        status: 'read',
        progress: 100,
        notes: 'Halls & tides',
        tags: ['fantasy', 'cosy'],
      }),
      draft({
        name: 'Circe',
        type: '书籍',
        author: 'Madeline Miller',
        status: 'currently-reading',
      }),
    ],
  },
  {
    id: 'libib',
    source: table(
      text,
      'id,item_type,title,creators,first_name,last_name,collection,ean_isbn13,upc_isbn10,description,publisher,publish_date,group,tags,notes,price,length,number_of_discs,number_of_players,age_group,ensemble,aspect_ratio,esrb,rating,review,review_date,status,began,completed,added,copies',
      {
        item_type: 'book',
        title: 'The Hobbit',
        creators: 'J.R.R. Tolkien',
        description: 'There and back again.',
        publisher: 'Allen & Unwin',
        tags: 'classic, gift',
        notes: 'First shelf',
        price: '12.99',
        review: 'Cosy.',
        status: 'Completed',
      },
      { item_type: 'movie', title: 'Alien', status: 'Not begun', price: '$9.99' },
    ),
    type: { kind: 'column' },
    drafts: [
      draft({
        name: 'The Hobbit',
        type: '书籍',
        author: 'J.R.R. Tolkien',
        brand: 'Allen & Unwin',
        tags: ['classic', 'gift'],
        notes: 'First shelf\ndescription: There and back again.\nreview: Cosy.',
        price: 12.99,
        status: 'Completed',
      }),
      draft({ name: 'Alien', type: '其他', status: 'Not begun', price: 9.99 }),
    ],
  },
  {
    id: 'homebox',
    source: table(
      text,
      'HB.import_ref,HB.location,HB.labels,HB.asset_id,HB.archived,HB.url,HB.name,HB.quantity,HB.description,HB.insured,HB.notes,HB.purchase_price,HB.purchase_from,HB.purchase_time,HB.manufacturer,HB.model_number,HB.serial_number,HB.lifetime_warranty,HB.warranty_expires,HB.warranty_details,HB.sold_to,HB.sold_price,HB.sold_time,HB.sold_notes,HB.field.Colour',
      {
        'HB.location': 'Home / Office / Desk',
        'HB.labels': 'Tools;Power, cordless',
        'HB.name': 'Drill',
        'HB.description': 'Cordless drill',
        'HB.notes': '=not a formula',
        'HB.purchase_price': '129.5',
        'HB.purchase_time': '2023-06-01',
        'HB.manufacturer': 'Bosch',
        'HB.model_number': 'GSR 12V',
        'HB.field.Colour': 'blue',
      },
    ),
    type: other,
    drafts: [
      draft({
        name: 'Drill',
        manufacturer: 'Bosch',
        price: 129.5,
        purchaseDate: day('2023-06-01'),
        tags: ['Tools', 'Power, cordless'],
        notes:
          'Cordless drill\nHB.location: Home / Office / Desk\nHB.notes: =not a formula\nHB.model_number: GSR 12V',
      }),
    ],
  },
  {
    id: 'doubanList',
    source: table(text, '封面,标题,个人评分,打分日期,我的短评,出版日期,作者,条目链接,状态', {
      封面: 'https://img.example/cover.jpg',
      标题: '三体',
      个人评分: '5',
      打分日期: '2020/07/17',
      我的短评: '宇宙很大',
      出版日期: '2008/1',
      作者: '刘慈欣',
      条目链接: 'https://book.example/subject/2567698/',
      状态: '读过',
    }),
    type: book,
    drafts: [
      draft({
        name: '三体',
        type: '书籍',
        author: '刘慈欣',
        status: '读过',
        notes: '宇宙很大\n个人评分: 5\n条目链接: https://book.example/subject/2567698/',
      }),
    ],
  },
  {
    id: 'doubanList',
    source: table(text, '标题,个人评分,打分日期,我的短评,上映日期,制片国家,条目链接', {
      标题: '肖申克的救赎',
      上映日期: '1994-09-10(多伦多电影节)',
      条目链接: 'https://movie.example/subject/1292052/',
    }),
    type: other,
    drafts: [
      draft({
        name: '肖申克的救赎',
        notes: '条目链接: https://movie.example/subject/1292052/',
      }),
    ],
  },
  {
    id: 'doubanWorkbook',
    source: table(
      (header, rows) => workbookSource('读过', header, rows),
      'ID,标题,副标题,又名,作者,译者,出版社,原作名,出版日期,ISBN,价格,页数,装帧,豆瓣评分,评分人数,链接,我的评价,评价时间,标签',
      {
        ID: 1084336,
        标题: '小王子',
        作者: '[法] 圣埃克苏佩里',
        出版社: '人民文学出版社',
        出版日期: day('2003-08-01'),
        价格: '22.00元',
        链接: 'https://book.example/subject/1084336/',
        我的评价: '驯养',
        评价时间: day('2021-04-02'),
        标签: '童话 / 法国 / 童话',
      },
    ),
    type: book,
    drafts: [
      draft({
        name: '小王子',
        type: '书籍',
        author: '[法] 圣埃克苏佩里',
        brand: '人民文学出版社',
        price: 22,
        status: '读过',
        tags: ['童话', '法国'],
        notes: '驯养\n链接: https://book.example/subject/1084336/',
      }),
    ],
  },
  {
    id: 'calibre',
    source: table(
      text,
      'authors,author_sort,rating,library_name,timestamp,formats,size,isbn,identifiers,comments,tags,series,series_index,languages,title,cover,title_sort,publisher,pubdate,id,uuid',
      {
        authors: 'Ursula K. Le Guin',
        timestamp: '2021-02-03T10:20:30+00:00',
        comments: '<p>Anarres &amp; Urras.</p>',
        tags: 'Fiction, Utopia',
        title: 'The Dispossessed',
        publisher: 'Harper',
        uuid: 'c0ffee',
      },
    ),
    type: book,
    drafts: [
      draft({
        name: 'The Dispossessed',
        type: '书籍',
        author: 'Ursula K. Le Guin',
        brand: 'Harper',
        notes: 'Anarres & Urras.',
        tags: ['Fiction', 'Utopia'],
      }),
    ],
  },
  {
    id: 'openreads',
    source: table(
      text,
      'title,subtitle,author,description,status,favourite,deleted,rating,pages,publication_year,isbn,olid,tags,my_review,notes,book_format,readings,date_added,date_modified',
      {
        title: 'Kindred',
        author: 'Octavia E. Butler',
        description: 'Line one\nline two',
        status: 'finished',
        tags: 'classic|||||time travel',
        my_review: 'Harrowing.',
        notes: 'Book club',
      },
      { title: 'Dawn', author: 'Octavia E. Butler', status: 'in_progress' },
    ),
    type: book,
    drafts: [
      draft({
        name: 'Kindred',
        type: '书籍',
        author: 'Octavia E. Butler',
        status: 'finished',
        progress: 100,
        tags: ['classic', 'time travel'],
        notes: 'Harrowing.\nnotes: Book club',
      }),
      draft({ name: 'Dawn', type: '书籍', author: 'Octavia E. Butler', status: 'in_progress' }),
    ],
  },
  {
    id: 'own',
    source: textSource(
      [
        '名称',
        '类型',
        '品牌',
        '作者',
        '制造商',
        '购买日期',
        '价格',
        '状态',
        '进度',
        '备注',
        '标签',
      ],
      [
        [
          "''=1+1",
          "'-数码",
          '',
          '',
          'Apple',
          '2024-05-01',
          '1299',
          '在用',
          '40',
          'line one\r\nline two',
          'a|b,c',
        ],
      ],
    ),
    type: { kind: 'column' },
    drafts: [
      draft({
        name: "'=1+1",
        type: '-数码',
        manufacturer: 'Apple',
        purchaseDate: day('2024-05-01'),
        price: 1299,
        status: '在用',
        progress: 40,
        notes: 'line one\r\nline two',
        tags: ['a', 'b,c'],
      }),
    ],
  },
];

beforeEach(() => {
  localStorage.clear();
});

describe('known exports', () => {
  it.each(cases)('$id comes in without a choice made', ({ id, source, type, drafts }) => {
    const mapping = guessMapping(source);
    expect(mapping.knownExport).toBe(id);
    expect(mapping.type).toEqual(type);
    const result = sheetDrafts(source, mapping, []);
    expect(result.rows.map((row) => row.draft)).toEqual(drafts);
    expect(result.problems).toEqual([]);
  });

  it('reads the English header of its own export, and a cover column of web addresses not as covers', () => {
    const own = guessMapping(
      textSource(
        'name,type,brand,author,manufacturer,purchaseDate,price,status,progress,notes,tags'.split(
          ',',
        ),
        [],
      ),
    );
    expect(own.knownExport).toBe('own');
    expect(own.columns).toEqual([
      'name',
      'type',
      'brand',
      'author',
      'manufacturer',
      'purchaseDate',
      'price',
      'status',
      'progress',
      'notes',
      'tags',
    ]);
    expect(guessMapping(cases[4].source).columns[0]).toBe('');
  });
});
