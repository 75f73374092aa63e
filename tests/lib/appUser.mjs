// Acts on the app's page through the driver the way a user does: by the labels on screen, waiting
// up to half a minute for what the page is still drawing.
import assert from 'node:assert/strict';
import { isDeepStrictEqual } from 'node:util';
import { libraryKey } from './library.mjs';
import { waitUntil } from './processes.mjs';

const waitLong = { timeoutMs: 30_000 };

export function userOf(session) {
  // The first element matching the selector, or the first whose trimmed text is the text.
  const find = (selector, text = null) =>
    waitUntil(
      () =>
        session.execute(
          `return [...document.querySelectorAll(arguments[0])]
            .find((found) => arguments[1] === null || found.textContent.trim() === arguments[1])
            ?? null`,
          selector,
          text,
        ),
      {
        ...waitLong,
        what: text === null ? selector : `${selector} reading "${text}"`,
      },
    );

  // The field of the item form whose caption starts with the text.
  const formField = (caption) =>
    waitUntil(
      () =>
        session.execute(
          `const field = [...document.querySelectorAll('.item-form-field')]
            .find((found) => found.firstElementChild.textContent.startsWith(arguments[0]));
          return field?.querySelector('input, select, textarea') ?? null`,
          caption,
        ),
      { ...waitLong, what: `the form field ${caption}` },
    );

  // The button reading buttonText in the row (a card, a list entry) whose label reads label.
  const buttonIn = (rowSelector, labelSelector, label, buttonText) =>
    waitUntil(
      () =>
        session.execute(
          `const row = [...document.querySelectorAll(arguments[0])]
            .find((found) => found.querySelector(arguments[1])?.textContent === arguments[2]);
          return [...(row?.querySelectorAll('button') ?? [])]
            .find((button) => button.textContent.trim() === arguments[3]) ?? null`,
          rowSelector,
          labelSelector,
          label,
          buttonText,
        ),
      { ...waitLong, what: `the button ${buttonText} of ${label}` },
    );

  // Clicks the element a script finds (the script gets the remaining arguments). The driver does
  // not scroll inside a dialog's own scrolling panel, so the element is brought into view first.
  const clickFound = async (script, ...args) => {
    const element = await session.execute(script, ...args);
    assert.ok(element, `nothing found by ${script}`);
    await session.execute(`arguments[0].scrollIntoView({ block: 'center' })`, element);
    await session.click(element);
  };
  // Waits for the element first: a dialog or bar draws once its code has loaded.
  const click = async (selector) => {
    await find(selector);
    await clickFound(`return document.querySelector(arguments[0])`, selector);
  };

  return {
    find,
    press: async (selector, text) => session.click(await find(selector, text)),
    pressIn: async (...row) => session.click(await buttonIn(...row)),
    clickFound,
    click,
    closeDialog: async (button, overlay) => {
      await click(button);
      await session.waitFor(`return document.querySelector('${overlay}') === null`, {
        what: `${overlay} to close`,
      });
    },
    type: async (field, text) => session.sendKeys(field, text),
    choose: async (select, label) => {
      const option = await session.execute(
        `return [...arguments[0].options].find((option) => option.textContent === arguments[1])`,
        select,
        label,
      );
      await session.click(option);
    },
    formField,
    // Header controls slide away when the list scrolls down; scrolling up brings them back.
    scrollUp: async () => {
      await session.execute(`window.scrollTo(0, 0)`);
      await session.waitFor(
        `const header = document.querySelector('.app-header.visible');
        return header !== null && header.getAnimations().length === 0`,
        { what: 'the header to slide in' },
      );
    },
    // Polls until the script (given the remaining arguments) gives the expected value, then
    // compares once more for the report. A script that fails, reading what is not drawn yet, is
    // tried again.
    sees: async (script, expected, ...args) => {
      let seen;
      try {
        await waitUntil(
          async () => {
            try {
              seen = await session.execute(script, ...args);
            } catch (failure) {
              seen = failure.message;
              return false;
            }
            return isDeepStrictEqual(seen, expected);
          },
          { ...waitLong, what: JSON.stringify(expected) },
        );
      } catch {
        assert.deepEqual(seen, expected);
      }
    },
    alert: async () => {
      const text = await session.waitForAlert(30_000);
      await session.acceptAlert();
      return text;
    },
    storedText: () => session.execute(`return localStorage.getItem('${libraryKey}')`),
    stored: async () =>
      JSON.parse(await session.execute(`return localStorage.getItem('${libraryKey}')`)),
  };
}
