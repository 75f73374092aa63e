import { useMemo } from 'react';
import { errorMessage } from '../../shared/errorMessage';
import type { Language } from '../../shared/language';
import { Dialog } from '../common/Dialog';
import { modalFrame } from '../common/modalFrame';
import { typeLabel } from '../common/displayRules';
import { mainTexts } from '../common/mainTexts';
import { isTypeInUse, listedTypes } from './typeManagerEntries';

// The same Chinese text in both languages.
const emptyTypeNameError = '类型名称不能为空';

/** The store operations through which the type manager changes the stored type names. */
export interface TypeActions {
  addType: (name: string) => Promise<unknown>;
  removeType: (name: string) => Promise<void>;
}

export interface TypeManagerProps {
  actions: TypeActions;
  language: Language;
  storedTypes: readonly string[];
  inUseTypes: ReadonlySet<string>;
  newTypeName: string;
  typeError: string;
  onNewTypeNameChange: (text: string) => void;
  onTypeErrorChange: (message: string) => void;
  /** The store accepted the name: the root view appends it to its stored types. */
  onTypeAdded: (name: string) => void;
  /** The store removed the name: the root view drops every entry equal to it. */
  onTypeRemoved: (name: string) => void;
  onClose: () => void;
}

export function TypeManager({
  actions,
  language,
  storedTypes,
  inUseTypes,
  newTypeName,
  typeError,
  onNewTypeNameChange,
  onTypeErrorChange,
  onTypeAdded,
  onTypeRemoved,
  onClose,
}: TypeManagerProps) {
  const texts = mainTexts[language];
  const types = useMemo(() => listedTypes(storedTypes), [storedTypes]);

  const handleAdd = async () => {
    const name = newTypeName.trim();
    if (name === '') {
      onTypeErrorChange(emptyTypeNameError);
      return;
    }
    try {
      await actions.addType(name);
      onTypeAdded(name);
      onNewTypeNameChange('');
      onTypeErrorChange('');
    } catch (error) {
      onTypeErrorChange(errorMessage(error));
    }
  };

  const handleDelete = async (type: string) => {
    if (isTypeInUse(type, inUseTypes)) return;
    try {
      await actions.removeType(type);
      onTypeRemoved(type);
    } catch (error) {
      console.error('Type delete failed', error);
    }
  };

  return (
    <Dialog {...modalFrame} title={texts.manageTypes} onClose={onClose} panelClass="type-modal">
      <div className="type-modal-content">
        <div className="type-input">
          <input
            type="text"
            value={newTypeName}
            placeholder={texts.typeNamePlaceholder}
            onChange={(event) => onNewTypeNameChange(event.target.value)}
          />
          <button type="button" className="btn btn-primary" onClick={handleAdd}>
            {texts.addTypeButton}
          </button>
        </div>
        {typeError !== '' && <p className="type-error">{typeError}</p>}
        <ul className="type-list">
          {types.map((type) => {
            const inUse = isTypeInUse(type, inUseTypes);
            return (
              <li key={type}>
                <span>{typeLabel(type, language)}</span>
                <button
                  type="button"
                  className="btn btn-danger btn-sm"
                  disabled={inUse}
                  title={inUse ? texts.typeInUse : undefined}
                  onClick={() => handleDelete(type)}
                >
                  {texts.delete}
                </button>
              </li>
            );
          })}
        </ul>
      </div>
    </Dialog>
  );
}
