import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openSandbox } from '../lib/app.mjs';
import { reopenWith } from '../lib/reopenPage.mjs';
import { pinyinLibrary, pinyinQueries, searchFor, shownNames } from '../lib/pinyinSearch.mjs';

// The search's pinyin option in WebKit: what each query finds with it off and on, and that the
// choice outlives a reload while the stored library stays as it was.
const sandbox = await openSandbox();
let app;
before(async () => {
  app = await sandbox.startApp();
});
after(() => sandbox.dispose());

const toggle = 'input[type="checkbox"].search-pinyin-toggle';
const checkedScript = `return document.querySelector('${toggle}').checked`;
const namesScript = `return (${shownNames})()`;

async function showsForEachQuery(column) {
  for (const row of pinyinQueries) {
    await app.session.evaluate(searchFor, row[0]);
    await app.user.sees(namesScript, row[column]);
  }
}

test('the pinyin option widens the search only while it is on, and is remembered', async () => {
  const libraryText = JSON.stringify(pinyinLibrary);
  await reopenWith(app.session, libraryText, 'zh');
  assert.equal(await app.session.execute(checkedScript), false);
  await showsForEachQuery(2);

  await app.user.click(toggle);
  await app.user.sees(checkedScript, true);
  await showsForEachQuery(1);
  assert.equal(await app.user.storedText(), libraryText);

  await reopenWith(app.session, libraryText, 'en');
  assert.equal(await app.session.execute(checkedScript), true);
  await showsForEachQuery(1);
  await app.user.click(toggle);
  await app.user.sees(checkedScript, false);
  await showsForEachQuery(2);
  assert.equal(await app.user.storedText(), libraryText);
});
