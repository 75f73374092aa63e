import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { openSandbox } from '../lib/app.mjs';
import { describePng } from '../lib/screenshot.mjs';
import { freshDocumentText, libraryKey } from '../lib/library.mjs';

const sandbox = await openSandbox();
after(() => sandbox.dispose());

test(
  'the first start draws the page and stores exactly the fresh library',
  { timeout: 120_000 },
  async () => {
    const app = await sandbox.startApp();

    const shown = await app.session.execute(`return {
    heading: document.querySelector('h1').textContent,
    toggle: document.querySelector('.lang-toggle').textContent,
    empty: document.querySelector('.empty-box')?.textContent,
  }`);
    assert.deepEqual(shown, {
      heading: 'Curiotheque 珍藏录',
      toggle: '中文',
      empty: '暂无符合条件的物品',
    });

    const picture = await describePng(await app.session.screenshot());
    assert.deepEqual([picture.width, picture.height], [800, 600]);
    assert.ok(picture.colours > 16, `a drawn page has many colours, got ${picture.colours}`);

    const stored = await app.session.execute(`return {
    keys: Object.keys(localStorage).sort(),
    library: localStorage.getItem('${libraryKey}'),
    language: localStorage.getItem('language'),
  }`);
    assert.deepEqual(stored, {
      keys: [libraryKey, 'language'],
      library: freshDocumentText,
      language: 'zh',
    });
    await app.stop();
  },
);
