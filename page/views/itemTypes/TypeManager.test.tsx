import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Language } from '../../shared/language';
import { defaultTypes } from '../../store/libraryDocument';
import { TypeManager, type TypeActions } from './TypeManager';

const mockedAdd = vi.fn<TypeActions['addType']>();
const mockedRemove = vi.fn<TypeActions['removeType']>();

// Holds the dialog's state the way the root view does.
function TypeManagerHolder({
  stored,
  inUse = [],
  language = 'en',
  onClose = () => {},
}: {
  stored: string[];
  inUse?: string[];
  language?: Language;
  onClose?: () => void;
}) {
  const [storedTypes, setStoredTypes] = useState(stored);
  const [newTypeName, setNewTypeName] = useState('');
  const [typeError, setTypeError] = useState('');
  return (
    <>
      <output data-testid="stored">{storedTypes.join('|')}</output>
      <TypeManager
        actions={{ addType: mockedAdd, removeType: mockedRemove }}
        language={language}
        storedTypes={storedTypes}
        inUseTypes={new Set(inUse)}
        newTypeName={newTypeName}
        typeError={typeError}
        onNewTypeNameChange={setNewTypeName}
        onTypeErrorChange={setTypeError}
        onTypeAdded={(name) => setStoredTypes((types) => [...types, name])}
        onTypeRemoved={(name) => setStoredTypes((types) => types.filter((type) => type !== name))}
        onClose={onClose}
      />
    </>
  );
}

const input = () => screen.getByRole<HTMLInputElement>('textbox');
const entries = () =>
  screen
    .getAllByRole('listitem')
    .map((entry) => within(entry).getByText(/./, { selector: 'span' }).textContent);
const deleteButton = (label: string) =>
  within(screen.getByText(label, { selector: 'span' }).closest('li')!).getByRole<HTMLButtonElement>(
    'button',
  );
const errorLine = () => document.querySelector('.type-error')?.textContent;

beforeEach(() => {
  mockedAdd.mockReset();
  mockedRemove.mockReset();
});

afterEach(cleanup);

describe('TypeManager', () => {
  it('lists built-ins first and protects exactly the types in use', () => {
    render(
      <TypeManagerHolder
        stored={['手办', ...defaultTypes, '手办', ' ']}
        inUse={['书籍', '手办 ']}
      />,
    );
    expect(entries()).toEqual([...defaultTypes, '手办', 'All Types']);
    expect(deleteButton('书籍').disabled).toBe(true);
    expect(deleteButton('书籍').title).toBe('Type currently used by items');
    expect(deleteButton('手办').disabled).toBe(false);
    expect(deleteButton('手办').hasAttribute('title')).toBe(false);
  });

  it('adds the trimmed name, clears the input and the error', async () => {
    const user = userEvent.setup();
    mockedAdd.mockResolvedValue('手办');
    render(<TypeManagerHolder stored={['书籍']} language="zh" />);
    await user.click(screen.getByRole('button', { name: '添加' }));
    expect(errorLine()).toBe('类型名称不能为空');
    await user.type(input(), '  手办 ');
    await user.click(screen.getByRole('button', { name: '添加' }));
    expect(mockedAdd).toHaveBeenCalledWith('手办');
    expect(screen.getByTestId('stored').textContent).toBe('书籍|手办');
    expect(input().value).toBe('');
    expect(errorLine()).toBeUndefined();
  });

  it.each([
    ['', '类型名称不能为空'],
    [' \u3000\u00a0', '类型名称不能为空'],
  ])('refuses the blank name %j in English too, without a store call', async (typed, shown) => {
    const user = userEvent.setup();
    render(<TypeManagerHolder stored={[]} />);
    if (typed) await user.type(input(), typed);
    await user.click(screen.getByRole('button', { name: 'Add' }));
    expect(errorLine()).toBe(shown);
    expect(mockedAdd).not.toHaveBeenCalled();
  });

  // A storage failure is a DOMException, which need not come from this realm's Error.
  it.each([
    [new Error('Type already exists'), 'Type already exists'],
    [
      { name: 'QuotaExceededError', message: 'The quota has been exceeded.' },
      'The quota has been exceeded.',
    ],
  ])('shows the store refusal %j and keeps the typed text', async (failure, shown) => {
    const user = userEvent.setup();
    mockedAdd.mockRejectedValue(failure);
    render(<TypeManagerHolder stored={['书籍']} />);
    await user.type(input(), '书籍');
    await user.click(screen.getByRole('button', { name: 'Add' }));
    expect(errorLine()).toBe(shown);
    expect(input().value).toBe('书籍');
    expect(screen.getByTestId('stored').textContent).toBe('书籍');
  });

  it('adds nothing when Enter is pressed in the input', async () => {
    const user = userEvent.setup();
    render(<TypeManagerHolder stored={[]} />);
    await user.type(input(), '手办{Enter}');
    expect(mockedAdd).not.toHaveBeenCalled();
    expect(errorLine()).toBeUndefined();
  });

  it('deletes an unused type at once and only logs a failed deletion', async () => {
    const user = userEvent.setup();
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    mockedRemove
      .mockResolvedValueOnce(undefined)
      .mockRejectedValueOnce(new Error('Type not found'));
    render(<TypeManagerHolder stored={['书籍', '手办', '衣物', '手办']} />);
    await user.click(deleteButton('手办'));
    expect(mockedRemove).toHaveBeenCalledWith('手办');
    expect(screen.getByTestId('stored').textContent).toBe('书籍|衣物');
    await user.click(deleteButton('衣物'));
    expect(entries()).toEqual(['书籍', '衣物']);
    expect(errorLine()).toBeUndefined();
    expect(log).toHaveBeenCalledWith(
      expect.any(String),
      expect.objectContaining({ message: 'Type not found' }),
    );
    log.mockRestore();
  });

  it('closes on a press and click on the overlay or the close button only', async () => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    render(<TypeManagerHolder stored={[]} onClose={onClose} />);
    await user.click(screen.getByRole('heading', { name: 'Manage Types' }));
    fireEvent.mouseDown(input());
    fireEvent.click(screen.getByRole('dialog'));
    expect(onClose).not.toHaveBeenCalled();
    await user.click(screen.getByRole('dialog'));
    await user.click(screen.getByRole('button', { name: 'Close' }));
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});
