import { cleanup, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { listTags } from '../../store/reading';
import { createTag, deleteTag } from '../../store/tags';
import { TagManager, type TagActions } from './TagManager';

// The store itself, over the test environment's storage; a case that needs a failure swaps one
// operation for a stand-in.
const storedTags: TagActions = { listTags, createTag, deleteTag };

beforeEach(() => {
  localStorage.clear();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

async function open(props: Partial<Parameters<typeof TagManager>[0]> = {}) {
  const onClose = vi.fn();
  const onTagSelect = vi.fn();
  render(
    <TagManager
      actions={storedTags}
      onClose={onClose}
      onTagSelect={onTagSelect}
      language="en"
      {...props}
    />,
  );
  await screen.findByRole('heading', { name: 'Tag List' });
  return { onClose, onTagSelect, user: userEvent.setup() };
}

function nameField() {
  return screen.getByRole('textbox', { name: 'Tag Name' });
}
function parentField() {
  return screen.getByRole<HTMLSelectElement>('combobox', { name: 'Parent Tag' });
}
function treeItem(name: string) {
  return screen
    .getByText(name, { selector: '.tag-tree-line > span' })
    .closest('.tag-tree-item') as HTMLElement;
}

async function addTag(user: ReturnType<typeof userEvent.setup>, name: string, parent = '') {
  await user.type(nameField(), name);
  if (parent !== '') await user.selectOptions(parentField(), parent);
  await user.click(screen.getByRole('button', { name: 'Add' }));
  await screen.findByRole('heading', { name: 'Tag List' });
}

describe('TagManager', () => {
  it('shows the loading line first, then the empty list with only the top level to choose', async () => {
    render(<TagManager actions={storedTags} onClose={() => {}} />);
    expect(screen.getByText('加载中...')).toHaveProperty('className', 'tag-manager-status');
    expect(await screen.findByText('暂无标签')).toHaveProperty('className', 'tag-manager-status');
    const options = within(screen.getByRole('combobox')).getAllByRole('option');
    expect(options.map((option) => option.textContent)).toEqual(['无（顶级）']);
  });

  it('adds tags under the chosen parent, nested 12 px per level, then resets the form', async () => {
    const { user } = await open();
    await addTag(user, '  media ');
    await addTag(user, 'books', 'media');
    await addTag(user, 'novels', 'books');

    expect((await listTags()).map(({ name, parent }) => [name, parent])).toEqual([
      ['media', null],
      ['books', 1],
      ['novels', 2],
    ]);
    expect(nameField()).toHaveProperty('value', '');
    expect(parentField().value).toBe('');
    expect(['media', 'books', 'novels'].map((name) => treeItem(name).style.marginLeft)).toEqual([
      '0px',
      '12px',
      '24px',
    ]);
    expect(treeItem('books').parentElement).toBe(
      treeItem('media').querySelector('.tag-tree-children'),
    );
    expect(treeItem('novels').parentElement?.closest('.tag-tree-item')).toBe(treeItem('books'));
  });

  it('lists every tag flat in the parent selector, orphans and repeated names included', async () => {
    await createTag('a');
    await createTag('a', '1');
    await createTag('orphan', '99');
    await open();
    const options = within(parentField()).getAllByRole('option');
    expect(options.map((option) => option.textContent)).toEqual([
      'None (root)',
      'a',
      'a',
      'orphan',
    ]);
    expect(screen.queryByText('orphan', { selector: '.tag-tree-line > span' })).toBeNull();
  });

  it('lists tags of a restored library that share an id apart, without a key warning', async () => {
    const logged = vi.spyOn(console, 'error');
    const tag = (_id: number, name: string, parent: number | null = null) => ({
      _id,
      name,
      parent,
      createdAt: '2026-01-01T00:00:00.000Z',
      updatedAt: '2026-01-01T00:00:00.000Z',
    });
    const shared = [tag(1, 'media'), tag(1, 'books'), tag(2, 'novels', 1), tag(2, 'poems', 1)];
    await open({ actions: { ...storedTags, listTags: async () => shared } });
    const options = within(parentField()).getAllByRole('option');
    expect(options.map((option) => option.textContent)).toEqual([
      'None (root)',
      'media',
      'books',
      'novels',
      'poems',
    ]);
    expect(
      [...document.querySelectorAll('.tag-tree-line > span')].map((name) => name.textContent),
    ).toEqual(['media', 'novels', 'poems', 'books', 'novels', 'poems']);
    expect(logged).not.toHaveBeenCalled();
  });

  it('ignores a name of blanks only', async () => {
    const { user } = await open();
    await user.type(nameField(), '   ');
    await user.click(screen.getByRole('button', { name: 'Add' }));
    expect(await listTags()).toEqual([]);
    expect(nameField()).toHaveProperty('value', '   ');
  });

  it('deletes only after confirmation and lifts the children to the top level', async () => {
    await createTag('media');
    await createTag('books', '1');
    await createTag('novels', '2');
    const confirm = vi.spyOn(window, 'confirm').mockReturnValueOnce(false);
    const { user } = await open();
    const deleteMedia = within(treeItem('media').querySelector('.tag-tree-line') as HTMLElement);

    await user.click(deleteMedia.getByRole('button', { name: 'Delete' }));
    expect(confirm).toHaveBeenCalledWith('Delete this tag?');
    expect(await listTags()).toHaveLength(3);

    confirm.mockReturnValueOnce(true);
    await user.click(deleteMedia.getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(screen.queryByText('media', { selector: 'span' })).toBeNull());
    expect(treeItem('books').style.marginLeft).toBe('0px');
    expect(treeItem('novels').style.marginLeft).toBe('12px');
  });

  it('returns the parent choice to the top level when its tag is deleted', async () => {
    await createTag('media');
    vi.spyOn(window, 'confirm').mockReturnValue(true);
    const { user } = await open();
    await user.selectOptions(parentField(), 'media');
    await user.click(within(treeItem('media')).getByRole('button', { name: 'Delete' }));
    await screen.findByText('No tags');

    await addTag(user, 'fresh');
    expect((await listTags()).map(({ name, parent }) => [name, parent])).toEqual([['fresh', null]]);
  });

  it('shows a failed delete in the error line until the next change begins', async () => {
    await createTag('gone');
    vi.spyOn(window, 'confirm').mockReturnValue(true);
    const { user } = await open();
    await deleteTag(1);

    await user.click(within(treeItem('gone')).getByRole('button', { name: 'Delete' }));
    expect(await screen.findByText('Tag not found')).toHaveProperty(
      'className',
      'tag-manager-error',
    );
    await addTag(user, 'next');
    expect(screen.queryByText('Tag not found')).toBeNull();
  });

  it('keeps the typed name and the choice when an add fails', async () => {
    await createTag('media');
    const { user } = await open({
      actions: { ...storedTags, createTag: () => Promise.reject(new Error('Storage full')) },
    });
    await user.type(nameField(), 'books');
    await user.selectOptions(parentField(), 'media');
    await user.click(screen.getByRole('button', { name: 'Add' }));

    expect(await screen.findByText('Storage full')).toBeTruthy();
    expect(nameField()).toHaveProperty('value', 'books');
    expect(parentField().value).toBe('1');
  });

  it('shows a failed read in the error line', async () => {
    await open({
      actions: { ...storedTags, listTags: () => Promise.reject(new Error('Storage unavailable')) },
    });
    expect(screen.getByText('Storage unavailable')).toBeTruthy();
    expect(screen.getByText('No tags')).toBeTruthy();
  });

  it('hands the selected tag over with its children and stays open', async () => {
    await createTag('media');
    await createTag('books', '1');
    const { user, onTagSelect, onClose } = await open();
    await user.click(within(treeItem('media')).getAllByRole('button', { name: 'Select' })[0]);
    expect(onTagSelect).toHaveBeenCalledWith(
      expect.objectContaining({
        _id: 1,
        name: 'media',
        parent: null,
        children: [expect.objectContaining({ _id: 2, name: 'books', children: [] })],
      }),
    );
    expect(onClose).not.toHaveBeenCalled();
  });

  it('closes on the overlay and on its close button, not on clicks inside the panel', async () => {
    const { user, onClose } = await open();
    await user.click(screen.getByRole('heading', { name: 'Tag Manager' }));
    await user.click(nameField());
    expect(onClose).not.toHaveBeenCalled();
    await user.click(screen.getByRole('dialog'));
    await user.click(screen.getByRole('button', { name: 'Close' }));
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});
