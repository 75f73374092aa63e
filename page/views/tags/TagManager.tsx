import { useCallback, useEffect, useMemo, useState, type FormEvent } from 'react';
import { errorMessage } from '../../shared/errorMessage';
import { knownLanguage, type Language } from '../../shared/language';
import { asText, recordsOf } from '../../shared/records';
import type { Tag } from '../../store';
import { Dialog } from '../common/Dialog';
import { keysFrom } from '../common/listKeys';
import { tagManagerTexts, type TagManagerTexts } from './tagManagerTexts';
import { buildTagTree, type TagNode } from './tagTree';

/** The store operations through which the tag manager reads and changes the tags. */
export interface TagActions {
  listTags: () => Promise<Tag[]>;
  createTag: (name: string, parent: string) => Promise<unknown>;
  deleteTag: (id: number) => Promise<void>;
}

export interface TagManagerProps {
  actions: TagActions;
  onClose: () => void;
  onTagSelect?: (tag: TagNode) => void;
  language?: Language;
}

interface TreeItemProps {
  node: TagNode;
  depth: number;
  texts: TagManagerTexts;
  onSelect: (tag: TagNode) => void;
  onDelete: (id: number) => void;
}

function tagKeys(tags: readonly Tag[]): string[] {
  return keysFrom(tags, (tag) => asText(tag._id));
}

function TagTreeItem({ node, depth, texts, onSelect, onDelete }: TreeItemProps) {
  const childKeys = tagKeys(node.children);
  return (
    <div className="tag-tree-item" style={{ marginLeft: `${12 * depth}px` }}>
      <div className="tag-tree-line">
        <span>{asText(node.name)}</span>
        <div className="tag-tree-actions">
          <button type="button" onClick={() => onSelect(node)}>
            {texts.select}
          </button>
          <button type="button" className="danger" onClick={() => onDelete(node._id)}>
            {texts.delete}
          </button>
        </div>
      </div>
      {node.children.length > 0 && (
        <div className="tag-tree-children">
          {node.children.map((child, index) => (
            <TagTreeItem
              key={childKeys[index]}
              node={child}
              depth={depth + 1}
              texts={texts}
              onSelect={onSelect}
              onDelete={onDelete}
            />
          ))}
        </div>
      )}
    </div>
  );
}

export function TagManager({
  actions,
  onClose,
  onTagSelect,
  language: requested = 'zh',
}: TagManagerProps) {
  const language = knownLanguage(requested, 'zh');
  const texts = tagManagerTexts[language];
  const [tags, setTags] = useState<Tag[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState('');
  const [newName, setNewName] = useState('');
  const [parentChoice, setParentChoice] = useState('');

  const { listTags, createTag, deleteTag } = actions;
  const readTags = useCallback(() => {
    listTags()
      .then(
        (listed) => {
          const stored = recordsOf<Tag>(listed);
          setTags(stored);
          // A parent that is no longer stored falls back to the top level, so no tag is ever
          // created under a missing parent.
          setParentChoice((choice) =>
            choice === '' || stored.some((tag) => asText(tag._id) === choice) ? choice : '',
          );
        },
        (failure: unknown) => setError(errorMessage(failure)),
      )
      .finally(() => setLoading(false));
  }, [listTags]);

  useEffect(readTags, [readTags]);

  const reload = () => {
    setLoading(true);
    readTags();
  };

  const tree = useMemo(() => buildTagTree(tags, null), [tags]);
  const optionKeys = tagKeys(tags);
  const rootKeys = tagKeys(tree);

  const add = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    const name = newName.trim();
    if (name === '') return;
    setError('');
    try {
      await createTag(name, parentChoice);
    } catch (failure) {
      setError(errorMessage(failure));
      return;
    }
    setNewName('');
    setParentChoice('');
    reload();
  };

  const remove = async (id: number) => {
    if (!window.confirm(texts.confirmDelete)) return;
    setError('');
    try {
      await deleteTag(id);
    } catch (failure) {
      setError(errorMessage(failure));
      return;
    }
    reload();
  };

  const select = (tag: TagNode) => onTagSelect?.(tag);

  return (
    <Dialog
      title={texts.title}
      onClose={onClose}
      overlayClass="tag-manager-overlay"
      panelClass="tag-manager-panel"
      headerClass="tag-manager-header"
      headerElement="div"
      headingLevel={2}
      closeText={texts.close}
    >
      <div className="tag-manager-content">
        {loading ? (
          <div className="tag-manager-status">{texts.loading}</div>
        ) : (
          <>
            <form className="tag-add-form" onSubmit={add}>
              <h3>{texts.addTitle}</h3>
              <label>
                <span>{texts.name}</span>
                <input
                  type="text"
                  required
                  maxLength={32}
                  value={newName}
                  onChange={(event) => setNewName(event.currentTarget.value)}
                />
              </label>
              <label>
                <span>{texts.parent}</span>
                <select
                  value={parentChoice}
                  onChange={(event) => setParentChoice(event.currentTarget.value)}
                >
                  <option value="">{texts.root}</option>
                  {tags.map((tag, index) => (
                    <option key={optionKeys[index]} value={asText(tag._id)}>
                      {asText(tag.name)}
                    </option>
                  ))}
                </select>
              </label>
              <button type="submit">{texts.add}</button>
            </form>
            <section className="tag-list-section">
              <h3>{texts.listTitle}</h3>
              {error !== '' && <div className="tag-manager-error">{error}</div>}
              {tree.length === 0 ? (
                <div className="tag-manager-status">{texts.empty}</div>
              ) : (
                <div className="tag-tree">
                  {tree.map((node, index) => (
                    <TagTreeItem
                      key={rootKeys[index]}
                      node={node}
                      depth={0}
                      texts={texts}
                      onSelect={select}
                      onDelete={remove}
                    />
                  ))}
                </div>
              )}
            </section>
          </>
        )}
      </div>
    </Dialog>
  );
}
