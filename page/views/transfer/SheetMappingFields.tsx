import { useId } from 'react';
import {
  sheetFields,
  type ColumnChoice,
  type DateOrder,
  type SheetMapping,
  type TypeChoice,
} from '../../io/sheet/sheetMapping';
import type { SheetCell, SheetSource } from '../../io/sheet/sheetTable';
import { fallbackType } from '../../store';
import type { TransferTexts } from './transferTexts';

export interface SheetMappingFieldsProps {
  texts: TransferTexts;
  source: SheetSource;
  mapping: SheetMapping;
  // The type names the library offers.
  types: readonly string[];
  onChange: (mapping: SheetMapping) => void;
}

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

// One select per column of the file, then the choices that hold for every row.
export function SheetMappingFields({
  texts,
  source,
  mapping,
  types,
  onChange,
}: SheetMappingFieldsProps) {
  const id = useId();
  const fixedName = mapping.type.kind === 'fixed' ? mapping.type.name : undefined;
  const typeNames = [...new Set([...types, ...(fixedName === undefined ? [] : [fixedName])])];

  // Mapping a column to the type means the rows' own types are wanted; with no such column left,
  // every row gets the type an empty one gets, and the select says so.
  const setColumn = (column: number, choice: ColumnChoice) => {
    const columns = mapping.columns.map((current, index) => (index === column ? choice : current));
    let type = mapping.type;
    if (choice === 'type') type = { kind: 'column' };
    else if (type.kind === 'column' && !columns.includes('type')) {
      type = { kind: 'fixed', name: fallbackType };
    }
    onChange({ ...mapping, columns, type });
  };

  return (
    <>
      <fieldset className="sheet-import-mapping">
        <legend>{texts.mappingHeading}</legend>
        {source.table.header.map((header, column) => {
          const sample = sampleOf(source, column);
          return (
            <div
              className={
                mapping.columns[column]
                  ? 'sheet-import-column sheet-import-column-mapped'
                  : 'sheet-import-column'
              }
              key={column}
            >
              <label htmlFor={`${id}-${column}`}>
                <span className="sheet-import-column-name">{header}</span>
                {sample !== '' && <span className="sheet-import-column-sample">{sample}</span>}
              </label>
              <select
                id={`${id}-${column}`}
                data-column={header}
                value={mapping.columns[column] ?? ''}
                onChange={(event) => setColumn(column, event.currentTarget.value as ColumnChoice)}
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
        })}
      </fieldset>
      <div className="sheet-import-choices">
        <label>
          {texts.typeChoice}
          <select
            className="sheet-import-type"
            value={typeValue(mapping.type)}
            onChange={(event) =>
              onChange({ ...mapping, type: typeChoiceOf(event.currentTarget.value) })
            }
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
            onChange={(event) =>
              onChange({ ...mapping, dateOrder: event.currentTarget.value as DateOrder })
            }
          >
            <option value="dmy">{texts.dayFirst}</option>
            <option value="mdy">{texts.monthFirst}</option>
          </select>
        </label>
      </div>
    </>
  );
}
