import { afterEach, describe, expect, it, vi } from 'vitest';
import { shortcutsTexts } from './shortcutsTexts';
import { runShortcut, shortcutFor } from './keyboardShortcuts';

afterEach(() => {
  document.body.innerHTML = '';
  vi.restoreAllMocks();
});

// A page with a marked search field, a plain button and, when asked, the tracker open over it.
function page(withDialog: boolean) {
  document.body.innerHTML = `
    <div><input type="search" data-shortcut="search"></div>
    <button id="card">Edit</button>
    ${
      withDialog
        ? `<div role="dialog" aria-modal="true"><div>
             <input type="range"><input type="number"></div><textarea></textarea></div>`
        : ''
    }`;
}

const targets: Record<string, string> = {
  body: 'body',
  button: '#card',
  search: 'input[type="search"]',
  number: 'input[type="number"]',
  note: 'textarea',
};

function press(target: string, init: KeyboardEventInit & { keyCode?: number }) {
  const event = new KeyboardEvent('keydown', { bubbles: true, ...init });
  if (init.keyCode !== undefined) Object.defineProperty(event, 'keyCode', { value: init.keyCode });
  Object.defineProperty(event, 'target', { value: document.querySelector(targets[target]) });
  return shortcutFor(event);
}

describe('shortcutFor', () => {
  it.each([
    [false, 'body', { key: '/' }, 'focusSearch'],
    [false, 'button', { key: 'f', ctrlKey: true }, 'focusSearch'],
    [false, 'body', { key: 'F', ctrlKey: true }, 'focusSearch'],
    [false, 'search', { key: '/' }, undefined],
    [false, 'search', { key: 'f', ctrlKey: true }, undefined],
    [false, 'body', { key: 'f' }, undefined],
    [false, 'body', { key: 'n', ctrlKey: true }, 'newItem'],
    [false, 'search', { key: 'n', ctrlKey: true }, 'newItem'],
    [false, 'body', { key: 'N', ctrlKey: true, shiftKey: true }, undefined],
    [false, 'body', { key: 'n', ctrlKey: true, altKey: true }, undefined],
    [false, 'body', { key: 'Escape' }, undefined],
    [false, 'body', { key: '?', shiftKey: true }, 'showList'],
    [false, 'button', { key: '?' }, 'showList'],
    [false, 'search', { key: '?', shiftKey: true }, undefined],
    [false, 'body', { key: '?', ctrlKey: true, shiftKey: true }, undefined],
    [true, 'body', { key: '?', shiftKey: true }, undefined],
    [true, 'note', { key: 'Escape' }, 'closeDialog'],
    [true, 'body', { key: 'Escape' }, 'closeDialog'],
    [true, 'body', { key: '/' }, undefined],
    [true, 'number', { key: 'Enter' }, undefined],
    [true, 'body', { key: 'n', ctrlKey: true }, undefined],
    [true, 'note', { key: 'Escape', isComposing: true }, undefined],
    [false, 'body', { key: 'Process', keyCode: 229 }, undefined],
    [false, 'button', { key: 'p', ctrlKey: true }, 'print'],
    [false, 'body', { key: 'P', ctrlKey: true }, 'print'],
    [false, 'search', { key: 'p', ctrlKey: true }, undefined],
    [false, 'body', { key: 'P', ctrlKey: true, shiftKey: true }, undefined],
    [true, 'body', { key: 'p', ctrlKey: true }, undefined],
  ] as const)('dialog %s, on %s, %j gives %s', (withDialog, target, init, shortcut) => {
    page(withDialog);
    expect(press(target, init)).toBe(shortcut);
  });
});

describe('runShortcut', () => {
  it('acts on the marked targets and the commands handed in', () => {
    document.body.innerHTML = `
      <input type="search" class="first"><input type="search" data-shortcut="search">
      <div role="dialog" aria-modal="true"><button data-shortcut="close" id="under"></button>
        <div role="dialog" aria-modal="true"><button></button>
          <button data-shortcut="close" id="over"></button></div></div>`;
    const clicked: string[] = [];
    for (const button of document.querySelectorAll('button')) {
      button.addEventListener('click', () => clicked.push(button.id));
    }
    const commands = { newItem: vi.fn(), showList: vi.fn(), print: vi.fn() };

    runShortcut('focusSearch', commands, 'en');
    expect(document.activeElement).toBe(document.querySelector('[data-shortcut="search"]'));
    runShortcut('closeDialog', commands, 'en');
    expect(clicked).toEqual(['over']);
    expect(commands.newItem).not.toHaveBeenCalled();
    runShortcut('newItem', commands, 'en');
    expect(commands.newItem).toHaveBeenCalledTimes(1);
    runShortcut('showList', commands, 'en');
    expect(commands.showList).toHaveBeenCalledTimes(1);
    runShortcut('print', commands, 'en');
    expect(commands.print).toHaveBeenCalledTimes(1);
  });

  // Escape over typed work asks first, in the page's language, and closes only when told to.
  it.each([
    [false, 'zh', true, ['editor']],
    [true, 'zh', true, ['editor']],
    [true, 'en', false, []],
    [true, 'zh', false, []],
  ] as const)(
    'over unsaved work %s, in %s, answered %s, closes %j',
    (unsaved, language, answer, closed) => {
      document.body.innerHTML = `
      <div role="dialog" aria-modal="true" ${unsaved ? 'data-unsaved="true"' : ''}>
        <button data-shortcut="close" id="editor"></button></div>`;
      const clicked: string[] = [];
      document
        .querySelector('button')!
        .addEventListener('click', (event) =>
          clicked.push((event.currentTarget as HTMLElement).id),
        );
      const confirm = vi.spyOn(window, 'confirm').mockReturnValue(answer);
      runShortcut('closeDialog', { newItem: vi.fn(), showList: vi.fn(), print: vi.fn() }, language);
      expect(confirm.mock.calls).toEqual(unsaved ? [[shortcutsTexts[language].discardTyped]] : []);
      expect(clicked).toEqual(closed);
    },
  );
});
