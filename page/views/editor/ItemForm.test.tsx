import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ItemDraft } from '../../store/items';
import { listTags } from '../../store/reading';
import { createTag, deleteTag } from '../../store/tags';
import { defaultTypes, type Item } from '../../store/libraryDocument';
import { ItemForm, type ItemFormProps } from './ItemForm';

// The tag manager opened from the editor works on the store over the test environment's storage.
const tagActions = { listTags, createTag, deleteTag };

beforeEach(() => {
  localStorage.clear();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function open(props: Partial<ItemFormProps> = {}) {
  const onClose = vi.fn();
  const onSubmit = vi.fn<(draft: ItemDraft) => Promise<boolean>>().mockResolvedValue(true);
  render(
    <ItemForm
      isOpen
      onClose={onClose}
      onSubmit={onSubmit}
      language="en"
      tagActions={tagActions}
      {...props}
    />,
  );
  return { onClose, onSubmit, user: userEvent.setup() };
}

const field = (name: string) => screen.getByLabelText<HTMLInputElement>(name, { exact: false });
const typeField = () => screen.getByRole<HTMLSelectElement>('combobox', { name: /^Type/ });
const optionTexts = () =>
  within(typeField())
    .getAllByRole('option')
    .map((option) => option.textContent);
const chips = () =>
  [...document.querySelectorAll('.item-tag-chip')].map((chip) => chip.firstChild?.textContent);

describe('ItemForm', () => {
  it('draws nothing while closed', () => {
    render(
      <ItemForm
        isOpen={false}
        onClose={() => {}}
        onSubmit={async () => true}
        tagActions={tagActions}
      />,
    );
    expect(document.body.textContent).toBe('');
  });

  it('starts a new item with the fallback type among the default types, in Chinese by default', () => {
    render(
      <ItemForm isOpen onClose={() => {}} onSubmit={async () => true} tagActions={tagActions} />,
    );
    expect(screen.getByRole('heading', { level: 2 }).textContent).toBe('新增物品');
    const select = screen.getByRole<HTMLSelectElement>('combobox', { name: /^类型/ });
    expect(
      within(select)
        .getAllByRole<HTMLOptionElement>('option')
        .map((option) => option.value),
    ).toEqual([...defaultTypes]);
    expect(select.value).toBe('其他');
    expect(screen.getByRole('button', { name: '创建' })).toBeTruthy();
    expect(screen.getByText('-').closest('.item-tags-selected')).toBeTruthy();
  });

  it.each([
    ['a new item after the fallback type was removed', undefined, ['A', 'B'], '其他'],
    [
      'an edited item whose type is no longer listed',
      { _id: 1, name: 'x', type: 'Gone' },
      ['A'],
      'Gone',
    ],
  ])('offers and selects the current type first for %s', (_, item, availableTypes, type) => {
    open({ item, availableTypes });
    expect(optionTexts()[0]).toBe(type);
    expect(typeField().value).toBe(type);
  });

  it('shows a stored item for editing, the purchase day in UTC even west of it', () => {
    const zone = process.env.TZ;
    process.env.TZ = 'America/New_York';
    const item: Item = {
      _id: 3,
      name: 'Kindle',
      type: '电子产品',
      brand: 'Amazon',
      purchaseDate: '2024-05-01T00:00:00.000Z',
      price: 12.5,
      progress: 45,
      tags: [{ _id: 1, name: 'red' }, { name: 'blue' }],
    };
    try {
      open({ item });
    } finally {
      process.env.TZ = zone;
    }
    expect(screen.getByRole('heading', { level: 2 }).textContent).toBe('Edit Item');
    expect(field('Name').value).toBe('Kindle');
    expect(field('Brand').value).toBe('Amazon');
    expect(field('Purchase Date').value).toBe('2024-05-01');
    expect(field('Price').value).toBe('12.5');
    expect(field('Progress').value).toBe('45');
    expect(chips()).toEqual(['red', 'blue']);
    expect(screen.getByRole('button', { name: 'Save' })).toBeTruthy();
  });

  it('shows every tag reference of a restored item, repeats included, without a key warning', () => {
    const logged = vi.spyOn(console, 'error');
    open({
      item: {
        _id: 4,
        name: 'Lamp',
        tags: [
          { _id: 1, name: 'red' },
          { _id: 1, name: 'red' },
          { name: 'blue' },
          { name: 'blue' },
        ],
      },
    });
    expect(chips()).toEqual(['red', 'red', 'blue', 'blue']);
    expect(logged).not.toHaveBeenCalled();
  });

  it('hands over the draft of what was entered and then closes', async () => {
    const { user, onSubmit, onClose } = open({ availableTypes: ['书籍', '其他'] });
    await user.type(field('Name'), '  Dune ');
    await user.selectOptions(typeField(), '书籍');
    await user.type(field('Author'), 'Herbert');
    fireEvent.change(field('Purchase Date'), { target: { value: '2024-05-01' } });
    await user.type(field('Price'), '12.5');
    await user.type(field('Progress'), '45');
    await user.type(field('Notes'), ' classic ');
    await user.click(screen.getByRole('button', { name: 'Create' }));

    expect(onSubmit).toHaveBeenCalledTimes(1);
    const draft = onSubmit.mock.calls[0][0];
    expect({ ...draft, purchaseDate: (draft.purchaseDate as Date).toISOString() }).toEqual({
      name: 'Dune',
      type: '书籍',
      brand: '',
      author: 'Herbert',
      manufacturer: '',
      image: '',
      purchaseDate: '2024-05-01T00:00:00.000Z',
      price: 12.5,
      notes: 'classic',
      status: '',
      progress: 45,
      tags: [],
    });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('saves nothing for a name of blanks only', async () => {
    const { user, onSubmit, onClose } = open();
    await user.type(field('Name'), '   ');
    await user.click(screen.getByRole('button', { name: 'Create' }));
    expect(onSubmit).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByRole('dialog')).toBeTruthy();
  });

  it('keeps the dialog and every input after a failed save, and lets the user retry', async () => {
    let answer: (saved: boolean) => void = () => {};
    const { user, onSubmit, onClose } = open();
    onSubmit.mockImplementation(() => new Promise((resolve) => (answer = resolve)));
    await user.type(field('Name'), 'Lamp');
    await user.type(field('Status'), 'idle');
    const submit = screen.getByRole<HTMLButtonElement>('button', { name: 'Create' });
    await user.click(submit);
    expect(submit.disabled).toBe(true);

    answer(false);
    await vi.waitFor(() => expect(submit.disabled).toBe(false));
    expect(onClose).not.toHaveBeenCalled();
    expect(field('Name').value).toBe('Lamp');
    expect(field('Status').value).toBe('idle');

    onSubmit.mockResolvedValue(true);
    await user.click(submit);
    expect(onSubmit).toHaveBeenCalledTimes(2);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('attaches tags chosen in the tag manager once per name and removes them again', async () => {
    await createTag('red');
    await createTag('blue');
    const { user, onSubmit } = open({ item: { _id: 1, name: 'x', tags: [{ name: 'blue' }] } });
    const chooseTag = async (name: string) => {
      await user.click(screen.getByRole('button', { name: 'Select Tags' }));
      const line = (await screen.findByText(name, { selector: '.tag-tree-line > span' }))
        .parentElement as HTMLElement;
      await user.click(within(line).getByRole('button', { name: 'Select' }));
      expect(screen.queryByRole('heading', { name: 'Tag Manager' })).toBeNull();
    };

    await chooseTag('red');
    await chooseTag('blue');
    await chooseTag('red');
    expect(chips()).toEqual(['blue', 'red']);

    await user.click(
      within(screen.getAllByText('blue')[0]).getByRole('button', { name: 'Remove tag' }),
    );
    expect(chips()).toEqual(['red']);
    await user.click(screen.getByRole('button', { name: 'Save' }));
    expect(onSubmit.mock.calls[0][0].tags).toEqual([{ _id: 1, name: 'red' }]);
  });

  it('closes on the overlay, the close button and cancel, never on clicks inside', async () => {
    const { user, onClose, onSubmit } = open();
    const [editor] = screen.getAllByRole('dialog');
    await user.click(field('Name'));
    await user.click(screen.getByRole('heading', { level: 2 }));
    fireEvent.mouseDown(field('Name'));
    fireEvent.click(editor);
    expect(onClose).not.toHaveBeenCalled();

    await user.click(screen.getByRole('button', { name: 'Select Tags' }));
    await screen.findByRole('heading', { name: 'Tag List' });
    await user.click(screen.getByRole('heading', { name: 'Tag Manager' }));
    await user.click(screen.getAllByRole('dialog')[1]);
    expect(screen.queryByRole('heading', { name: 'Tag Manager' })).toBeNull();
    expect(onClose).not.toHaveBeenCalled();

    await user.click(editor);
    await user.click(screen.getByRole('button', { name: 'Close' }));
    await user.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(onClose).toHaveBeenCalledTimes(3);
    expect(onSubmit).not.toHaveBeenCalled();
  });

  describe('duplicate warning', () => {
    const library = [
      { _id: 5, name: 'Dune', type: '书籍' },
      { _id: 4, name: '沙丘', type: '书籍' },
      { _id: 3, name: 'Lamp', type: '' },
    ] as Item[];
    const warning = () => document.querySelector('.item-form-grid > .item-form-duplicate');

    it.each([
      ['en' as const, 'Name', ' ｄｕｎｅ ', 'You already have “Dune” (书籍)'],
      ['zh' as const, '名称', '沙丘', '已有同名物品：沙丘（书籍）'],
      ['en' as const, 'Name', 'LAMP', 'You already have “Lamp”'],
    ])(
      'in %s names the item held under the name and never blocks saving',
      async (language, label, typed, line) => {
        const { onSubmit, user } = open({ knownItems: library, language });
        await user.type(field(label), typed);
        expect(warning()?.textContent).toBe(line);
        // The grid's last child: the fields before it keep their order.
        expect(warning()?.nextElementSibling).toBeNull();
        await user.type(field(label), 'x');
        expect(warning()).toBeNull();
        await user.type(field(label), '{Backspace}');
        expect(warning()).not.toBeNull();
        await user.click(
          screen.getByRole('button', { name: language === 'zh' ? '创建' : 'Create' }),
        );
        expect(onSubmit).toHaveBeenCalledTimes(1);
      },
    );

    it('ignores the item being edited but not another of its name', async () => {
      const { user } = open({ knownItems: library, item: library[0] });
      expect(field('Name').value).toBe('Dune');
      expect(warning()).toBeNull();
      await user.clear(field('Name'));
      await user.type(field('Name'), '沙丘');
      expect(warning()?.textContent).toBe('You already have “沙丘” (书籍)');
    });
  });
});
