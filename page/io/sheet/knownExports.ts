import { fallbackType } from '../../store';
import type { SheetSource } from './sheetTable';
import { exportHeader, exportFields } from './exportHeader';
import type { KnownExport, SheetField, TypeChoice, ValueRules } from './sheetMapping';

const book = '书籍';

interface ExportFormat {
  id: KnownExport;
  matches(header: readonly string[], source: SheetSource): boolean;
  // The field each of its columns goes to; other columns are left out.
  columns: Readonly<Record<string, SheetField>>;
  // The column whose notes go in as they are, when several go to the notes.
  mainNotes?: string;
  type(header: readonly string[]): TypeChoice;
  rules: ValueRules;
}

function holdsAll(header: readonly string[], names: readonly string[]): boolean {
  return names.every((name) => header.includes(name));
}

function fixedType(name: string): () => TypeChoice {
  return () => ({ kind: 'fixed', name });
}

// Lists that credit an author are book lists.
function bookWhenAuthored(otherwise: string) {
  return (header: readonly string[]): TypeChoice => ({
    kind: 'fixed',
    name: header.includes('作者') ? book : otherwise,
  });
}

const ownColumns = Object.fromEntries(
  (['en', 'zh'] as const).flatMap((language) =>
    exportHeader(language).map((header, position) => [header, exportFields[position]]),
  ),
) as Record<string, SheetField>;

// The exports people bring, each told apart by columns no other writes. The fallback type is the
// one a row without a type gets anyway.
export const knownExports: readonly ExportFormat[] = [
  {
    id: 'own',
    matches: (header) =>
      (['en', 'zh'] as const).some(
        (language) => header.join('\n') === exportHeader(language).join('\n'),
      ),
    columns: ownColumns,
    type: () => ({ kind: 'column' }),
    rules: { guardedCells: true, plainNotes: true, tagSeparators: ['|'] },
  },
  {
    id: 'goodreads',
    matches: (header) => holdsAll(header, ['Book Id', 'Title', 'Exclusive Shelf']),
    columns: {
      Title: 'name',
      Author: 'author',
      Publisher: 'brand',
      'Exclusive Shelf': 'status',
      Bookshelves: 'tags',
      'My Review': 'notes',
      'Private Notes': 'notes',
      'Original Purchase Date': 'purchaseDate',
    },
    mainNotes: 'My Review',
    type: fixedType(book),
    rules: { finishedStatus: 'read', tagSeparators: [','] },
  },
  {
    id: 'storygraph',
    matches: (header) => holdsAll(header, ['Title', 'ISBN/UID', 'Read Status']),
    columns: {
      Title: 'name',
      Authors: 'author',
      'Read Status': 'status',
      Tags: 'tags',
      Review: 'notes',
    },
    type: fixedType(book),
    rules: { finishedStatus: 'read' },
  },
  {
    id: 'libib',
    matches: (header) => holdsAll(header, ['item_type', 'title', 'creators', 'ean_isbn13']),
    columns: {
      item_type: 'type',
      title: 'name',
      creators: 'author',
      publisher: 'brand',
      price: 'price',
      status: 'status',
      tags: 'tags',
      notes: 'notes',
      description: 'notes',
      review: 'notes',
    },
    mainNotes: 'notes',
    type: () => ({ kind: 'column' }),
    rules: { typeCodes: { codes: { book }, otherwise: fallbackType }, tagSeparators: [','] },
  },
  {
    id: 'homebox',
    matches: (header) => header.includes('HB.name'),
    columns: {
      'HB.name': 'name',
      'HB.manufacturer': 'manufacturer',
      'HB.purchase_price': 'price',
      'HB.purchase_time': 'purchaseDate',
      'HB.tags': 'tags',
      'HB.labels': 'tags',
      'HB.description': 'notes',
      'HB.notes': 'notes',
      'HB.model_number': 'notes',
      'HB.serial_number': 'notes',
      'HB.location': 'notes',
    },
    mainNotes: 'HB.description',
    type: fixedType(fallbackType),
    rules: { guardedCells: true, tagSeparators: [';'] },
  },
  {
    id: 'doubanWorkbook',
    matches: (header, source) =>
      source.kind === 'workbook' && holdsAll(header, ['标题', '链接', '我的评价']),
    columns: {
      标题: 'name',
      作者: 'author',
      出版社: 'brand',
      价格: 'price',
      标签: 'tags',
      我的评价: 'notes',
      链接: 'notes',
    },
    mainNotes: '我的评价',
    type: bookWhenAuthored(fallbackType),
    rules: { statusFromSheet: true, tagSeparators: [' / '] },
  },
  {
    id: 'doubanList',
    matches: (header) => holdsAll(header, ['标题', '条目链接']),
    columns: {
      标题: 'name',
      作者: 'author',
      音乐家: 'author',
      我的短评: 'notes',
      个人评分: 'notes',
      条目链接: 'notes',
      状态: 'status',
    },
    mainNotes: '我的短评',
    type: bookWhenAuthored(fallbackType),
    rules: {},
  },
  {
    id: 'calibre',
    matches: (header) => holdsAll(header, ['author_sort', 'title_sort', 'uuid', 'title']),
    columns: {
      title: 'name',
      authors: 'author',
      publisher: 'brand',
      tags: 'tags',
      comments: 'notes',
    },
    type: fixedType(book),
    rules: { tagSeparators: [','] },
  },
  {
    id: 'openreads',
    matches: (header) => holdsAll(header, ['title', 'olid', 'favourite', 'my_review']),
    columns: {
      title: 'name',
      author: 'author',
      status: 'status',
      tags: 'tags',
      my_review: 'notes',
      notes: 'notes',
    },
    mainNotes: 'my_review',
    type: fixedType(book),
    rules: { finishedStatus: 'finished', tagSeparators: ['|||||'] },
  },
];

export function knownExportOf(source: SheetSource): ExportFormat | undefined {
  const { header } = source.table;
  return knownExports.find((format) => format.matches(header, source));
}
