import { memo } from 'react';
import type { Language } from '../../shared/language';
import { toPercent } from '../../shared/percent';
import { asText } from '../../shared/records';
import type { Item } from '../../store';
import { formatDate, formatPrice, tagRefName, typeLabel } from '../common/displayRules';
import { keysFrom, tagRefId } from '../common/listKeys';
import { mainTexts } from '../common/mainTexts';

export interface ItemCardProps {
  item: Item;
  language: Language;
  onEdit: (item: Item) => void;
  onTrack: (item: Item) => void;
  onDelete: (id: Item['_id']) => void;
  /** In selection mode only: whether the card is chosen, and what a click on its box does. */
  selected?: boolean;
  onSelect?: (item: Item, extend: boolean) => void;
}

// One text node per part, not one per piece of JSX: with a thousand cards every node counts.
function FieldRow({ label, value }: { label: string; value: string }) {
  return (
    <p>
      <strong>{`${label}:`}</strong>
      {` ${value}`}
    </p>
  );
}

function firstCharacter(text: string): string {
  return (Array.from(text)[0] ?? '').toUpperCase();
}

function cardName(item: Item, language: Language): string {
  return asText(item.name) || mainTexts[language].unnamedItem;
}

type CardContentProps = Omit<ItemCardProps, 'selected' | 'onSelect'>;

// Everything but the selection box, apart: choosing cards redraws their boxes, not their contents.
const CardContent = memo(function CardContent({
  item,
  language,
  onEdit,
  onTrack,
  onDelete,
}: CardContentProps) {
  const texts = mainTexts[language];
  const displayName = cardName(item, language);
  const image = asText(item.image);
  const optionalRows = [
    { label: texts.brand, value: asText(item.brand) },
    { label: texts.author, value: asText(item.author) },
    { label: texts.manufacturer, value: asText(item.manufacturer) },
  ];
  const tags = Array.isArray(item.tags) ? item.tags : [];
  const tagKeys = keysFrom(tags, tagRefId);
  const hasProgress = item.progress !== undefined && item.progress !== null;
  const percent = toPercent(item.progress);

  return (
    <>
      <div className="item-image">
        {image ? (
          <img src={image} alt={displayName} loading="lazy" decoding="async" />
        ) : (
          <div className="item-placeholder">{firstCharacter(displayName)}</div>
        )}
      </div>
      <div className="item-body">
        <h3 title={displayName}>{displayName}</h3>
        <FieldRow label={texts.type} value={typeLabel(item.type, language)} />
        {optionalRows.map((row) =>
          row.value ? <FieldRow key={row.label} label={row.label} value={row.value} /> : null,
        )}
        {asText(item.purchaseDate) !== '' && (
          <FieldRow label={texts.purchaseDate} value={formatDate(item.purchaseDate, language)} />
        )}
        {item.price !== undefined && (
          <FieldRow label={texts.price} value={formatPrice(item.price, language)} />
        )}
        {asText(item.status) !== '' && (
          <FieldRow label={texts.status} value={asText(item.status)} />
        )}
        {tags.length > 0 && (
          <div className="tag-list" aria-label={texts.tags}>
            {tags.map((tag, index) => (
              <span key={tagKeys[index]} className="tag-pill">
                {tagRefName(tag)}
              </span>
            ))}
          </div>
        )}
        {hasProgress && (
          <div className="progress-block">
            <div className="progress-meta">
              <span>{texts.progress}</span>
              <span>{`${percent}%`}</span>
            </div>
            <div
              className="progress-track"
              role="progressbar"
              aria-label={texts.progress}
              aria-valuenow={percent}
              aria-valuemin={0}
              aria-valuemax={100}
            >
              <div className="progress-fill" style={{ width: `${percent}%` }} />
            </div>
            <button type="button" className="btn btn-soft btn-sm" onClick={() => onTrack(item)}>
              {texts.trackProgress}
            </button>
          </div>
        )}
      </div>
      <div className="item-actions">
        <button type="button" className="btn btn-soft btn-sm" onClick={() => onEdit(item)}>
          {texts.edit}
        </button>
        <button type="button" className="btn btn-danger btn-sm" onClick={() => onDelete(item._id)}>
          {texts.delete}
        </button>
      </div>
    </>
  );
});

export const ItemCard = memo(function ItemCard({
  item,
  language,
  onEdit,
  onTrack,
  onDelete,
  selected,
  onSelect,
}: ItemCardProps) {
  return (
    <article className={selected ? 'item-card selected' : 'item-card'}>
      {onSelect && (
        <input
          type="checkbox"
          className="card-select"
          aria-label={cardName(item, language)}
          checked={selected === true}
          onChange={(event) => {
            const click = event.nativeEvent as Partial<MouseEvent>;
            onSelect(item, click.shiftKey === true);
          }}
        />
      )}
      <CardContent
        item={item}
        language={language}
        onEdit={onEdit}
        onTrack={onTrack}
        onDelete={onDelete}
      />
    </article>
  );
});
