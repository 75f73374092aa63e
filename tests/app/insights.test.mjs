import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openSandbox } from '../lib/app.mjs';
import { insightsExpected, insightsLibrary } from '../lib/insightsLibrary.mjs';
import { reopenWith } from '../lib/reopenPage.mjs';
import { manyItemsLibraryText } from '../lib/manyItemsLibrary.mjs';

// The insights dialog in WebKit, over the seeded library whose every figure is known, in one app
// start.

const sandbox = await openSandbox();
let app;
before(async () => {
  app = await sandbox.startApp();
});
after(() => sandbox.dispose());

function run(script, ...args) {
  return app.session.execute(script, ...args);
}

const openWith = (libraryText, language) => reopenWith(app.session, libraryText, language);

// Everything the dialog states, read from its data attributes once it is open.
const readInsightsScript = `
  const dialog = document.querySelector('[role="dialog"]:has(.insights-dialog)');
  if (!dialog) return null;
  const rows = (key, members) => [...dialog.querySelectorAll('tr[' + key + ']')].map((row) =>
    [row.getAttribute(key), ...members.map((name) => row.getAttribute(name))]);
  const names = (list) => [...dialog.querySelectorAll(list + ' .insights-item-name')].map((n) => n.textContent);
  const stat = (name) => dialog.querySelector('[data-stat="' + name + '"]').getAttribute('data-value');
  const result = {
    label: dialog.getAttribute('aria-label'),
    scope: dialog.querySelector('.insights-scope').textContent,
    spendShown: dialog.querySelector('[data-stat="spend"] dd').textContent,
    stats: ['count', 'spend', 'priced', 'done', 'in-progress', 'stalled'].map(stat),
    byType: rows('data-type', ['data-count', 'data-spend']),
    byYear: rows('data-year', ['data-count', 'data-spend']),
    byStatus: rows('data-status', ['data-count']),
    topTags: rows('data-tag', ['data-count']),
    stalled: names('.insights-stalled'),
    priciest: names('.insights-priciest'),
    dates: dialog.querySelector('.insights-footnote')?.getAttribute('data-dates') ?? null,
  };
  dialog.querySelector('[data-shortcut="close"]').click();
  return result;
`;

// The dialog's code loads when it first opens, so it is read once it is there.
async function readInsights() {
  await run(`document.querySelector('.insights-btn').click()`);
  await app.session.waitFor(`return document.querySelector('.insights-summary') !== null`, {
    what: 'the insights dialog',
  });
  return run(readInsightsScript);
}

const cases = [
  {
    language: 'zh',
    title: '统计',
    scope: (n) => `当前列表 ${n} 项`,
    spend: '¥6,209.24',
  },
  {
    language: 'en',
    title: 'Insights',
    scope: (n) => `${n} items in the current list`,
    spend: '$6,209.24',
  },
];

const e = insightsExpected;
const tally = (list) =>
  list.map(([key, count, cents]) => [String(key ?? ''), String(count), String(cents / 100)]);

test('the seeded library shows every known figure in both languages, narrowed by the filter', async () => {
  for (const { language, title, scope, spend } of cases) {
    await openWith(JSON.stringify(insightsLibrary(Date.now())), language);
    assert.deepEqual(await readInsights(), {
      label: title,
      scope: scope(e.count),
      spendShown: spend,
      stats: [e.count, e.spendCents / 100, e.priced, e.done, e.inProgress, e.stalled.length].map(
        String,
      ),
      byType: tally(e.byType),
      byYear: tally(e.byYear),
      byStatus: e.byStatus.map(([key, count]) => [key, String(count)]),
      topTags: e.topTags.map(([key, count]) => [key, String(count)]),
      stalled: e.stalled,
      priciest: e.priciest,
      dates: '2',
    });

    // The type filter: only the two books.
    await run(`
      const select = document.querySelector('.filters-panel select');
      Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(select, '书籍');
      select.dispatchEvent(new Event('change', { bubbles: true }));`);
    await app.session.waitFor(`return document.querySelectorAll('.item-card').length === 2`, {
      what: 'the filtered list',
    });
    const filtered = await readInsights();
    assert.deepEqual(
      [filtered.scope, filtered.stats[1], filtered.stalled],
      [scope(2), '75.5', e.stalled],
    );
  }
});

test('counts a library of 5,000 items', async () => {
  await openWith(manyItemsLibraryText(5000), 'en');
  const count = await app.session.executeAsync(`
    const done = arguments[arguments.length - 1];
    document.querySelector('.insights-btn').click();
    const look = () => {
      const count = document.querySelector('.insights-summary [data-stat="count"]');
      if (count === null) requestAnimationFrame(look);
      else done(count.dataset.value);
    };
    requestAnimationFrame(look);`);
  assert.equal(count, '5000');
});
