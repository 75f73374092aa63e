// Starts the app's page over again on a library and a language of the test's choosing.
import { pageReadyScript } from './app.mjs';
import { libraryKey } from './library.mjs';

// Stores the library text and the language, reloads, and waits until the new page shows its cards
// and is ready.
export async function reopenWith(session, libraryText, language) {
  // The mark goes with the old page, so no wait below can end on the old page's list.
  await session.execute(
    `window.oldPage = true;
    localStorage.setItem(arguments[0], arguments[1]); localStorage.setItem('language', arguments[2]);
    location.reload();`,
    libraryKey,
    libraryText,
    language,
  );
  await session.waitFor(`return !window.oldPage && document.querySelector('.item-card') !== null`, {
    timeoutMs: 30_000,
    what: 'the list',
  });
  await session.waitFor(pageReadyScript, { what: 'the page to be ready' });
}
