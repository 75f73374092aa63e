import { useMemo, useState, type FormEvent, type ReactNode } from 'react';
import { CoverPicker } from '../../images/CoverPicker';
import { knownLanguage, type Language } from '../../shared/language';
import { formatTemplate } from '../../shared/template';
import type { Item, ItemDraft } from '../../store';
import { Dialog } from '../common/Dialog';
import { tagRefName } from '../common/displayRules';
import { nameIndex } from './duplicateName';
import { DuplicateWarning } from './DuplicateWarning';
import { editorTexts } from './editorTexts';
import { itemFormTexts } from './itemFormTexts';
import {
  attachTag,
  buildItemDraft,
  detachTag,
  formChanged,
  formValuesFrom,
  typeOptions,
  unshownDate,
  type ChosenTag,
  type FormTag,
  type ItemFormValues,
} from './itemFormValues';
import { keysFrom, tagRefId } from '../common/listKeys';
import { TagManager, type TagActions } from '../tags/TagManager';

export interface ItemFormProps {
  isOpen: boolean;
  onClose: () => void;
  /** Stores the draft; an answer of false means the save failed and the dialog stays open. */
  onSubmit: (draft: ItemDraft) => Promise<boolean>;
  item?: Item | null;
  language?: Language;
  availableTypes?: readonly string[];
  /** The loaded items, to warn about a name the library already holds. */
  knownItems?: readonly Item[];
  /** For the tag manager that the editor opens to pick tags. */
  tagActions: TagActions;
}

const noItems: readonly Item[] = [];

type TextField = Exclude<keyof ItemFormValues, 'tags'>;

function Field({ wide, children }: { wide?: boolean; children: ReactNode }) {
  return (
    <label className={wide ? 'item-form-field item-form-span-2' : 'item-form-field'}>
      {children}
    </label>
  );
}

export function ItemForm({
  isOpen,
  onClose,
  onSubmit,
  item = null,
  language: requested = 'zh',
  availableTypes = [],
  knownItems = noItems,
  tagActions,
}: ItemFormProps) {
  // Any language but English reads as Chinese.
  const language = knownLanguage(requested, 'zh');
  const texts = itemFormTexts[language];
  const [initialValues] = useState(() => formValuesFrom(item));
  const [values, setValues] = useState(initialValues);
  const [tagManagerOpen, setTagManagerOpen] = useState(false);
  const [submitting, setSubmitting] = useState(false);
  const names = useMemo(
    () => nameIndex(isOpen ? knownItems : noItems, item?._id),
    [isOpen, knownItems, item],
  );

  if (!isOpen) return null;

  const editing = item !== null;
  const title = editing ? texts.titleEdit : texts.titleCreate;
  const types = typeOptions(availableTypes, values.type);
  const chipKeys = keysFrom(values.tags, tagRefId);
  // A stored date the field cannot show stays stored while the field is left empty.
  const keptDate = values.purchaseDate === '' ? unshownDate(item) : '';
  const setField = (field: TextField) => (event: { currentTarget: { value: string } }) => {
    const { value } = event.currentTarget;
    setValues((current) => ({ ...current, [field]: value }));
  };
  const setTags = (tags: FormTag[]) => setValues((current) => ({ ...current, tags }));

  const selectTag = (chosen: ChosenTag) => {
    const tags = attachTag(values.tags, chosen);
    if (tags === null) return;
    setTags(tags);
    setTagManagerOpen(false);
  };

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (submitting) return;
    const draft = buildItemDraft(values, item);
    if (draft === null) return;
    setSubmitting(true);
    try {
      if ((await onSubmit(draft)) !== false) onClose();
    } finally {
      setSubmitting(false);
    }
  };

  return (
    <Dialog
      title={title}
      onClose={onClose}
      overlayClass="item-form-overlay"
      panelClass="item-form-panel"
      headerClass="item-form-header"
      headerElement="div"
      headingLevel={2}
      closeClass="item-form-close"
      unsaved={formChanged(initialValues, values)}
      above={
        tagManagerOpen && (
          <TagManager
            actions={tagActions}
            onClose={() => setTagManagerOpen(false)}
            onTagSelect={selectTag}
            language={language}
          />
        )
      }
    >
      <form className="item-form-body" onSubmit={submit}>
        <div className="item-form-grid">
          <Field>
            <span>
              {texts.name} <em>{texts.required}</em>
            </span>
            <input
              type="text"
              required
              maxLength={120}
              value={values.name}
              onChange={setField('name')}
            />
          </Field>
          <Field>
            <span>
              {texts.type} <em>{texts.required}</em>
            </span>
            <select required value={values.type} onChange={setField('type')}>
              {types.map((type, index) => (
                <option key={index} value={type}>
                  {type}
                </option>
              ))}
            </select>
          </Field>
          <Field>
            <span>{texts.brand}</span>
            <input type="text" value={values.brand} onChange={setField('brand')} />
          </Field>
          <Field>
            <span>{texts.author}</span>
            <input type="text" value={values.author} onChange={setField('author')} />
          </Field>
          <Field>
            <span>{texts.manufacturer}</span>
            <input type="text" value={values.manufacturer} onChange={setField('manufacturer')} />
          </Field>
          <Field>
            <span>{texts.purchaseDate}</span>
            <input type="date" value={values.purchaseDate} onChange={setField('purchaseDate')} />
            {keptDate !== '' && (
              <small className="item-form-kept-date">
                {formatTemplate(editorTexts[language].keptDate, { date: keptDate })}
              </small>
            )}
          </Field>
          <Field>
            <span>{texts.price}</span>
            <input
              type="number"
              min="0"
              step="0.01"
              value={values.price}
              onChange={setField('price')}
            />
          </Field>
          <Field>
            <span>{texts.progress} (%)</span>
            <input
              type="number"
              min="0"
              max="100"
              value={values.progress}
              onChange={setField('progress')}
            />
          </Field>
          <Field wide>
            <span>{texts.status}</span>
            <input
              type="text"
              placeholder={texts.statusPlaceholder}
              value={values.status}
              onChange={setField('status')}
            />
          </Field>
          <div className="item-form-field item-form-span-2">
            <span>{texts.image}</span>
            <CoverPicker
              value={values.image}
              onImageSelected={(image) => setValues((current) => ({ ...current, image }))}
              itemName={values.name}
              itemType={values.type}
              language={language}
            />
          </div>
          <div className="item-form-field item-form-span-2">
            <span>{texts.tags}</span>
            <div className="item-tags-selected">
              {values.tags.length === 0 ? (
                <small>-</small>
              ) : (
                values.tags.map((tag, index) => (
                  <span className="item-tag-chip" key={chipKeys[index]}>
                    {tagRefName(tag)}
                    <button
                      type="button"
                      aria-label="Remove tag"
                      onClick={() => setTags(detachTag(values.tags, tag))}
                    >
                      ×
                    </button>
                  </span>
                ))
              )}
            </div>
            <button
              type="button"
              className="item-form-outline-btn"
              onClick={() => setTagManagerOpen(true)}
            >
              {texts.addTag}
            </button>
          </div>
          <Field wide>
            <span>{texts.notes}</span>
            <textarea
              rows={4}
              placeholder={texts.notesPlaceholder}
              value={values.notes}
              onChange={setField('notes')}
            />
          </Field>
          {/* After every field, so the fields keep their order; the style sheet shows it under the
              name. */}
          <DuplicateWarning index={names} name={values.name} language={language} />
        </div>
        <div className="item-form-actions">
          <button type="button" className="item-form-btn item-form-btn-muted" onClick={onClose}>
            {texts.cancel}
          </button>
          <button
            type="submit"
            className="item-form-btn item-form-btn-primary"
            disabled={submitting}
          >
            {editing ? texts.submitEdit : texts.submitCreate}
          </button>
        </div>
      </form>
    </Dialog>
  );
}
