import { useMemo, useState } from 'react';
import type { Language } from '../../shared/language';
import { asText } from '../../shared/records';
import { formatTemplate } from '../../shared/template';
import type { Item } from '../../store';
import { Dialog } from '../common/Dialog';
import { modalFrame } from '../common/modalFrame';
import { formatPrice, itemDisplayName } from '../common/displayRules';
import { BarChart, type BarGroup } from './BarChart';
import { exactAmount, insightsFigures, type Tally } from '../common/insightsFigures';
import { insightsTexts } from './insightsTexts';

export interface InsightsDialogProps {
  language: Language;
  // The items the list shows, its type filter and search applied.
  items: readonly Item[];
  onClose: () => void;
  onTrack: (item: Item) => void;
  onEdit: (item: Item) => void;
  // Prints the inventory of the same items.
  onPrint: () => void;
}

interface TallyRow extends Tally {
  key: string;
  label: string;
}

function TallyTable({
  rows,
  attribute,
  heading,
  language,
}: {
  rows: readonly TallyRow[];
  attribute: 'data-type' | 'data-year';
  heading: string;
  language: Language;
}) {
  const texts = insightsTexts[language];
  return (
    <table className="insights-table">
      <thead>
        <tr>
          <th scope="col">{heading}</th>
          <th scope="col">{texts.items}</th>
          <th scope="col">{texts.spent}</th>
        </tr>
      </thead>
      <tbody>
        {rows.map((row) => (
          <tr
            key={row.key}
            {...{ [attribute]: row.key }}
            data-count={row.count}
            data-spend={exactAmount(row.spendCents)}
          >
            <th scope="row">{row.label}</th>
            <td>{row.count}</td>
            <td>{formatPrice(row.spendCents / 100, language)}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

function chartOf(rows: readonly TallyRow[], heading: string, language: Language) {
  const texts = insightsTexts[language];
  const groups: BarGroup[] = rows.map((row) => ({
    key: row.key,
    label: row.label,
    values: [row.count, row.spendCents],
  }));
  const numbers = rows.map((row) =>
    formatTemplate(texts.bar, {
      label: row.label,
      count: row.count,
      spend: formatPrice(row.spendCents / 100, language),
    }),
  );
  return <BarChart groups={groups} description={`${heading}. ${numbers.join('; ')}`} />;
}

export function InsightsDialog({
  language,
  items,
  onClose,
  onTrack,
  onEdit,
  onPrint,
}: InsightsDialogProps) {
  const texts = insightsTexts[language];
  // Stalled is measured up to the moment the dialog opened.
  const [now] = useState(() => Date.now());
  const figures = useMemo(() => insightsFigures(items, now), [items, now]);
  const price = (cents: number) => formatPrice(cents / 100, language);

  const summary: [string, string, number | string, string][] = [
    ['count', texts.count, figures.count, String(figures.count)],
    ['spend', texts.spend, price(figures.spendCents), exactAmount(figures.spendCents)],
    ['priced', texts.priced, figures.priced, String(figures.priced)],
    ['done', texts.done, figures.done, String(figures.done)],
    ['in-progress', texts.inProgress, figures.inProgress, String(figures.inProgress)],
    ['stalled', texts.stalled, figures.stalled.length, String(figures.stalled.length)],
  ];
  const typeRows = figures.byType.map((row) => ({
    ...row,
    key: row.type,
    label: row.type === '' ? texts.noType : row.type,
  }));
  const yearRows = figures.byYear.map((row) => ({
    ...row,
    key: row.year === null ? '' : String(row.year),
    label: row.year === null ? texts.noDate : String(row.year),
  }));
  const { skipped } = figures;
  const skippedCount = skipped.records + skipped.prices + skipped.dates + skipped.progress;

  return (
    <Dialog {...modalFrame} title={texts.title} onClose={onClose} panelClass="insights-dialog">
      <div className="insights-content">
        <p className="insights-scope">{formatTemplate(texts.scope, { count: figures.count })}</p>
        <dl className="insights-summary">
          {summary.map(([stat, label, shown, value]) => (
            <div key={stat} data-stat={stat} data-value={value}>
              <dt>{label}</dt>
              <dd>{shown}</dd>
            </div>
          ))}
        </dl>

        <section className="insights-by-type">
          <h4>{texts.byType}</h4>
          {chartOf(typeRows, texts.byType, language)}
          <TallyTable
            rows={typeRows}
            attribute="data-type"
            heading={texts.type}
            language={language}
          />
        </section>

        <section className="insights-by-year">
          <h4>{texts.byYear}</h4>
          {chartOf(yearRows, texts.byYear, language)}
          <TallyTable
            rows={yearRows}
            attribute="data-year"
            heading={texts.year}
            language={language}
          />
        </section>

        <div className="insights-pair">
          <section className="insights-by-status">
            <h4>{texts.byStatus}</h4>
            <table className="insights-table">
              <thead>
                <tr>
                  <th scope="col">{texts.status}</th>
                  <th scope="col">{texts.items}</th>
                </tr>
              </thead>
              <tbody>
                {figures.byStatus.map((row) => (
                  <tr key={row.key} data-status={row.key} data-count={row.count}>
                    <th scope="row">{row.key === '' ? texts.noStatus : row.key}</th>
                    <td>{row.count}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </section>

          <section className="insights-top-tags">
            <h4>{texts.topTags}</h4>
            <table className="insights-table">
              <thead>
                <tr>
                  <th scope="col">{texts.tag}</th>
                  <th scope="col">{texts.items}</th>
                </tr>
              </thead>
              <tbody>
                {figures.topTags.map((row) => (
                  <tr key={row.key} data-tag={row.key} data-count={row.count}>
                    <th scope="row">{row.key}</th>
                    <td>{row.count}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </section>
        </div>

        <h4>{texts.stalledItems}</h4>
        {figures.stalled.length > 0 ? (
          <ul className="insights-stalled insights-items">
            {figures.stalled.map(({ item, idleDays }, index) => (
              <li key={`${asText(item._id)}-${index}`}>
                <button type="button" onClick={() => onTrack(item)}>
                  <span className="insights-item-name">{itemDisplayName(item, language)}</span>
                  <span>{formatTemplate(texts.idle, { days: idleDays })}</span>
                </button>
              </li>
            ))}
          </ul>
        ) : (
          <p className="insights-none">{texts.nothingStalled}</p>
        )}

        <h4>{texts.priciest}</h4>
        {figures.priciest.length > 0 ? (
          <ul className="insights-priciest insights-items">
            {figures.priciest.map(({ item, cents }, index) => (
              <li key={`${asText(item._id)}-${index}`}>
                <button type="button" onClick={() => onEdit(item)}>
                  <span className="insights-item-name">{itemDisplayName(item, language)}</span>
                  <span>{price(cents)}</span>
                </button>
              </li>
            ))}
          </ul>
        ) : (
          <p className="insights-none">{texts.nothingPriced}</p>
        )}

        {skippedCount > 0 && (
          <p
            className="insights-footnote"
            data-records={skipped.records}
            data-prices={skipped.prices}
            data-dates={skipped.dates}
            data-progress={skipped.progress}
          >
            {formatTemplate(texts.skipped, { count: skippedCount, ...skipped })}
          </p>
        )}

        {/* Last, so that nothing above moves. */}
        <div className="insights-actions">
          <button type="button" className="btn btn-soft btn-sm insights-print" onClick={onPrint}>
            {texts.print}
          </button>
        </div>
      </div>
    </Dialog>
  );
}
