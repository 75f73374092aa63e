import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Dialog, type DialogProps } from './Dialog';

afterEach(cleanup);

const frame: Omit<DialogProps, 'children'> = {
  title: 'Shelf',
  onClose: () => {},
  overlayClass: 'shelf-overlay',
  panelClass: 'shelf-panel',
  headerClass: 'shelf-header',
  headerElement: 'header',
  headingLevel: 3,
};

function outline(element: Element): string {
  const attributes = [...element.attributes]
    .filter((attribute) => attribute.name !== 'style')
    .map((attribute) => `${attribute.name}=${attribute.value}`);
  const own = [element.tagName.toLowerCase(), ...attributes].join(' ');
  const text = element.children.length === 0 ? `:${element.textContent}` : '';
  return `<${own}${text}>${[...element.children].map(outline).join('')}`;
}

describe('Dialog', () => {
  it.each([
    [
      'an unworded close button',
      {},
      '<div class=shelf-overlay role=dialog aria-modal=true aria-label=Shelf>' +
        '<div class=shelf-panel tabindex=-1><header class=shelf-header><h3:Shelf>' +
        '<button type=button aria-label=Close data-shortcut=close:×><p:body>',
    ],
    [
      'a worded close button, a div header and a second-level heading',
      { closeText: 'Close it', headerElement: 'div', headingLevel: 2 },
      '<div class=shelf-overlay role=dialog aria-modal=true aria-label=Shelf>' +
        '<div class=shelf-panel tabindex=-1><div class=shelf-header><h2:Shelf>' +
        '<button type=button data-shortcut=close:Close it><p:body>',
    ],
    [
      'a classed, disabled close button and a dialog above',
      { closeClass: 'shelf-close', closeDisabled: true, above: <aside>above</aside> },
      '<div class=shelf-overlay role=dialog aria-modal=true aria-label=Shelf>' +
        '<div class=shelf-panel tabindex=-1><header class=shelf-header><h3:Shelf>' +
        '<button type=button class=shelf-close aria-label=Close data-shortcut=close disabled=:×><p:body>' +
        '<aside:above>',
    ],
  ] as const)('draws the frame with %s', (_, props, markup) => {
    const { container } = render(
      <Dialog {...frame} {...props}>
        <p>body</p>
      </Dialog>,
    );
    expect(outline(container.firstElementChild!)).toBe(markup);
  });

  it('takes the focus on its panel and gives it back to the opener when it goes', () => {
    const opener = document.createElement('button');
    document.body.append(opener);
    opener.focus();
    const { unmount } = render(
      <Dialog {...frame}>
        <input />
      </Dialog>,
    );
    expect(document.activeElement?.className).toBe('shelf-panel');
    unmount();
    expect(document.activeElement).toBe(opener);
    opener.remove();
  });

  it('closes on its button and on a click that starts and ends on the overlay', () => {
    const onClose = vi.fn();
    render(
      <Dialog {...frame} onClose={onClose}>
        <input />
      </Dialog>,
    );
    const overlay = screen.getByRole('dialog');
    overlay.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
    overlay.dispatchEvent(new MouseEvent('click', { bubbles: true }));
    screen.getByRole('heading').dispatchEvent(new MouseEvent('click', { bubbles: true }));
    screen.getByRole('button', { name: 'Close' }).click();
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});
