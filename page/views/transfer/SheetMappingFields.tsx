import { useCallback, useDeferredValue, useId, useMemo } from 'react';
import type {
  ColumnChoice,
  DateOrder,
  SheetMapping,
  TypeChoice,
} from '../../io/sheet/sheetMapping';
import type { SheetCell, SheetSource } from '../../io/sheet/sheetTable';
import { fallbackType } from '../../store';
import { SheetColumnChoice } from './SheetColumnChoice';
import type { TransferTexts } from './transferTexts';

export interface SheetMappingFieldsProps {
  texts: TransferTexts;
  source: SheetSource;
  mapping: SheetMapping;
  // The type names the library offers.
  types: readonly string[];
  // Given a change to make to the mapping as it is when the change is made.
  onChange: (change: (mapping: SheetMapping) => SheetMapping) => void;
}

// Drawn at once: more than the mapping's box shows. A wider file's other columns follow in a render
// of their own that yields to the user, so that its first ones show without waiting for thousands
// of selects.
const firstColumns = 40;

const fromColumn = 'column';
const fixedPrefix = 'fixed:';

function typeValue(choice: TypeChoice): string {
  return choice.kind === 'column' ? fromColumn : fixedPrefix + choice.name;
}

function typeChoiceOf(value: string): TypeChoice {
  return value === fromColumn
    ? { kind: 'column' }
    : { kind: 'fixed', name: value.slice(fixedPrefix.length) };
}

function cellText(cell: SheetCell): string {
  return cell instanceof Date ? cell.toISOString().slice(0, 10) : String(cell).trim();
}

// The first value the column holds, to show what it is about.
function sampleOf(source: SheetSource, column: number): string {
  for (const row of source.table.rows.slice(0, 20)) {
    const text = cellText(row[column] ?? '');
    if (text !== '') return text;
  }
  return '';
}

// Mapping a column to the type means the rows' own types are wanted; with no such column left,
// every row gets the type an empty one gets, and the type select says so.
function withColumnChoice(mapping: SheetMapping, column: number, choice: ColumnChoice) {
  const columns = mapping.columns.map((current, index) => (index === column ? choice : current));
  let type = mapping.type;
  if (choice === 'type') type = { kind: 'column' };
  else if (type.kind === 'column' && !columns.includes('type')) {
    type = { kind: 'fixed', name: fallbackType };
  }
  return { ...mapping, columns, type };
}

// One select per column of the file, then the choices that hold for every row.
export function SheetMappingFields({
  texts,
  source,
  mapping,
  types,
  onChange,
}: SheetMappingFieldsProps) {
  const id = useId();
  const { header } = source.table;
  const drawnColumns = useDeferredValue(header.length, Math.min(header.length, firstColumns));
  const samples = useMemo(
    () => source.table.header.map((_, column) => sampleOf(source, column)),
    [source],
  );
  const chooseColumn = useCallback(
    (column: number, choice: ColumnChoice) =>
      onChange((current) => withColumnChoice(current, column, choice)),
    [onChange],
  );
  const fixedName = mapping.type.kind === 'fixed' ? mapping.type.name : undefined;
  const typeNames = [...new Set([...types, ...(fixedName === undefined ? [] : [fixedName])])];

  return (
    <>
      <fieldset className="sheet-import-mapping">
        <legend>{texts.mappingHeading}</legend>
        {header.slice(0, drawnColumns).map((name, column) => (
          <SheetColumnChoice
            key={column}
            id={`${id}-${column}`}
            texts={texts}
            column={column}
            header={name}
            sample={samples[column]}
            choice={mapping.columns[column] ?? ''}
            onChoose={chooseColumn}
          />
        ))}
      </fieldset>
      <div className="sheet-import-choices">
        <label>
          {texts.typeChoice}
          <select
            className="sheet-import-type"
            value={typeValue(mapping.type)}
            onChange={(event) => {
              const type = typeChoiceOf(event.currentTarget.value);
              onChange((current) => ({ ...current, type }));
            }}
          >
            <option value={fromColumn}>{texts.typeFromColumn}</option>
            {typeNames.map((name) => (
              <option key={name} value={fixedPrefix + name}>
                {name}
              </option>
            ))}
          </select>
        </label>
        <label>
          {texts.dateOrder}
          <select
            className="sheet-import-date-order"
            value={mapping.dateOrder}
            onChange={(event) => {
              const dateOrder = event.currentTarget.value as DateOrder;
              onChange((current) => ({ ...current, dateOrder }));
            }}
          >
            <option value="dmy">{texts.dayFirst}</option>
            <option value="mdy">{texts.monthFirst}</option>
          </select>
        </label>
      </div>
    </>
  );
}
