import type { SheetDrafts, SheetRow } from '../../io/sheet/sheetDrafts';
import { sheetFields, type SheetField } from '../../io/sheet/sheetMapping';
import type { Language } from '../../shared/language';
import { formatTemplate } from '../../shared/template';
import type { ItemDraft } from '../../store';
import { formatDate, formatPrice, tagRefName } from '../common/displayRules';
import type { TransferTexts } from './transferTexts';

export const previewRowCount = 20;

export interface SheetPreviewProps {
  texts: TransferTexts;
  language: Language;
  drafts: SheetDrafts;
}

function fieldText(draft: ItemDraft, field: SheetField, texts: TransferTexts, language: Language) {
  const value = draft[field];
  if (value === undefined || value === null || value === '') return '';
  switch (field) {
    case 'purchaseDate':
      return formatDate(value instanceof Date ? value.toISOString() : value, language);
    case 'price':
      return formatPrice(value, language);
    case 'progress':
      return `${String(value)}%`;
    case 'tags':
      return Array.isArray(value) ? value.map(tagRefName).join(', ') : '';
    case 'image':
      return texts.hasCover;
    default:
      return String(value);
  }
}

// The name and the type always; any other field only when a shown row holds it.
function shownFields(rows: readonly SheetRow[]): SheetField[] {
  return sheetFields.filter(
    (field) =>
      field === 'name' ||
      field === 'type' ||
      rows.some(({ draft }) => {
        const value = draft[field];
        return value !== undefined && value !== '' && !(Array.isArray(value) && value.length === 0);
      }),
  );
}

// The first rows as they will be stored, each marked when its name is taken already.
export function SheetPreview({ texts, language, drafts }: SheetPreviewProps) {
  const rows = drafts.rows.slice(0, previewRowCount);
  if (rows.length === 0) return null;
  const fields = shownFields(rows);
  const caption = formatTemplate(texts.previewCaption, { count: rows.length });
  return (
    <div className="sheet-import-preview" role="region" aria-label={caption} tabIndex={0}>
      <table>
        <caption>{caption}</caption>
        <thead>
          <tr>
            <th scope="col">{texts.previewRow}</th>
            {fields.map((field) => (
              <th scope="col" key={field}>
                {texts[field]}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr
              key={row.rowNumber}
              className={row.duplicate === null ? undefined : 'sheet-import-duplicate'}
            >
              <td className="sheet-import-row-number">{row.rowNumber}</td>
              {fields.map((field) => (
                <td key={field} data-field={field}>
                  {fieldText(row.draft, field, texts, language)}
                  {field === 'name' && row.duplicate !== null && (
                    <span className="sheet-import-duplicate-mark">
                      {row.duplicate === 'library' ? texts.inLibrary : texts.inFile}
                    </span>
                  )}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
