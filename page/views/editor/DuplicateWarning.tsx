import type { Language } from '../../shared/language';
import { duplicateOf, type NameIndex } from './duplicateName';
import { editorTexts } from './editorTexts';

// Says so while the typed name is one the library already holds; saving stays possible.
export function DuplicateWarning({
  index,
  name,
  language,
}: {
  index: NameIndex;
  name: string;
  language: Language;
}) {
  const existing = duplicateOf(index, name);
  if (existing === undefined) return null;
  const texts = editorTexts[language];
  const type = typeof existing.type === 'string' ? existing.type.trim() : '';
  // One pass, so a name that reads like a placeholder stays as it is.
  const template = type === '' ? texts.duplicateUntyped : texts.duplicate;
  const line = template.replace(/\{(name|type)\}/g, (_, key: string) =>
    key === 'name' ? (existing.name ?? '') : type,
  );
  return (
    <p className="item-form-duplicate" role="status">
      {line}
    </p>
  );
}
