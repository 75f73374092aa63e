import { memo } from 'react';
import { sheetFields, type ColumnChoice } from '../../io/sheet/sheetMapping';
import type { TransferTexts } from './transferTexts';

export interface SheetColumnChoiceProps {
  id: string;
  texts: TransferTexts;
  column: number;
  header: string;
  // The column's first value, or the empty text.
  sample: string;
  choice: ColumnChoice;
  onChoose: (column: number, choice: ColumnChoice) => void;
}

// One column of the file and the field it goes to. Drawn again only when its own choice changes:
// a file may have thousands of columns.
export const SheetColumnChoice = memo(function SheetColumnChoice({
  id,
  texts,
  column,
  header,
  sample,
  choice,
  onChoose,
}: SheetColumnChoiceProps) {
  return (
    <div
      className={choice ? 'sheet-import-column sheet-import-column-mapped' : 'sheet-import-column'}
    >
      <label htmlFor={id}>
        <span className="sheet-import-column-name">{header}</span>
        {sample !== '' && <span className="sheet-import-column-sample">{sample}</span>}
      </label>
      <select
        id={id}
        data-column={header}
        value={choice}
        onChange={(event) => onChoose(column, event.currentTarget.value as ColumnChoice)}
      >
        <option value="">{texts.ignore}</option>
        {sheetFields.map((field) => (
          <option key={field} value={field}>
            {texts[field]}
          </option>
        ))}
      </select>
    </div>
  );
});
