import { languageTag, localeOf, type Language } from '../../shared/language';
import { toPercent } from '../../shared/percent';
import { asText, isRecord } from '../../shared/records';
import { formatTemplate } from '../../shared/template';
import type { Item } from '../../store';
import { formatDate, formatPrice, itemDisplayName, typeLabel } from '../common/displayRules';
import { exactAmount, insightsFigures } from '../common/insightsFigures';
import { inventoryTexts, type InventoryTexts } from './inventoryTexts';

// What the printed items are: the list as filtered and searched, or the items chosen in it.
export interface InventoryScope {
  typeFilter: string;
  searchText: string;
  selected: boolean;
}

export interface InventoryReportProps {
  items: readonly Item[];
  language: Language;
  scope: InventoryScope;
  now: number;
}

function scopeLine(scope: InventoryScope, count: number, texts: InventoryTexts): string {
  if (scope.selected) return formatTemplate(texts.selected, { count });
  const parts = [];
  if (scope.typeFilter !== '')
    parts.push(formatTemplate(texts.typeFilter, { type: scope.typeFilter }));
  const search = scope.searchText.trim();
  if (search !== '') parts.push(formatTemplate(texts.search, { text: search }));
  return parts.length > 0 ? parts.join(' · ') : texts.allItems;
}

function makerOf(item: Item): string {
  return [asText(item.brand), asText(item.author)].filter((text) => text !== '').join(' / ');
}

function progressOf(item: Item): string {
  return item.progress === undefined || item.progress === null
    ? ''
    : `${toPercent(item.progress)}%`;
}

function InventoryRow({ item, language }: { item: Item; language: Language }) {
  const name = itemDisplayName(item, language);
  const cover = asText(item.image);
  return (
    <tr data-id={asText(item._id)}>
      <td className="inventory-cover">{cover !== '' && <img src={cover} alt="" />}</td>
      <td className="inventory-name">{name}</td>
      <td>{typeLabel(item.type, language)}</td>
      <td>{makerOf(item)}</td>
      <td className="inventory-date">{formatDate(item.purchaseDate, language)}</td>
      <td className="inventory-price">{formatPrice(item.price, language)}</td>
      <td>{asText(item.status)}</td>
      <td className="inventory-progress">{progressOf(item)}</td>
    </tr>
  );
}

// The printed inventory: title and scope, the totals, and one row per item in the list's order.
export function InventoryReport({ items, language, scope, now }: InventoryReportProps) {
  const texts = inventoryTexts[language];
  // A restored backup may hold entries that are no records; they have nothing to print.
  const records = items.filter(isRecord) as Item[];
  const figures = insightsFigures(records, now);
  const price = (cents: number) => formatPrice(cents / 100, language);
  const printedOn = new Intl.DateTimeFormat(localeOf(language)).format(now);
  const columns = [
    texts.cover,
    texts.name,
    texts.type,
    texts.maker,
    texts.purchaseDate,
    texts.price,
    texts.status,
    texts.progress,
  ];

  return (
    <article className="inventory-report" lang={languageTag(language)}>
      <header className="inventory-head">
        <h1>{texts.title}</h1>
        <p className="inventory-scope">
          {`${formatTemplate(texts.printedOn, { date: printedOn })} · ${scopeLine(scope, figures.count, texts)}`}
        </p>
      </header>
      <section className="inventory-summary">
        <dl>
          <div data-stat="count" data-value={figures.count}>
            <dt>{texts.count}</dt>
            <dd>{figures.count}</dd>
          </div>
          <div data-stat="spend" data-value={exactAmount(figures.spendCents)}>
            <dt>{texts.spend}</dt>
            <dd>{price(figures.spendCents)}</dd>
          </div>
        </dl>
        <dl className="inventory-by-type" aria-label={texts.byType}>
          {figures.byType.map((row) => (
            <div key={row.type} data-type={row.type} data-value={exactAmount(row.spendCents)}>
              <dt>{`${row.type === '' ? texts.noType : row.type} (${row.count})`}</dt>
              <dd>{price(row.spendCents)}</dd>
            </div>
          ))}
        </dl>
      </section>
      <table className="inventory-table">
        <thead>
          <tr>
            {columns.map((column) => (
              <th key={column} scope="col">
                {column}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {records.map((item, index) => (
            <InventoryRow key={`${asText(item._id)}-${index}`} item={item} language={language} />
          ))}
          <tr className="inventory-total">
            <td />
            <th scope="row" colSpan={4}>
              {formatTemplate(texts.total, { count: figures.count })}
            </th>
            <td className="inventory-price">{price(figures.spendCents)}</td>
            <td colSpan={2} />
          </tr>
        </tbody>
      </table>
    </article>
  );
}
