// A drag under XDND only ever reaches windows that announce XdndAware; GTK sets it on the
// top-level window as soon as any widget inside accepts drops. So its absence shows that a
// dropped file can neither navigate the view nor reach the page.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { openSandbox } from './lib/app.mjs';
import { runToEnd } from './lib/processes.mjs';

const sandbox = await openSandbox();
after(() => sandbox.dispose());

test('the window accepts no drops', { timeout: 120_000 }, async () => {
  const app = await sandbox.startApp();
  const windows = await sandbox.windows();
  assert.equal(windows.length, 1);
  const property = await runToEnd('xprop', ['-id', windows[0], 'XdndAware'], { env: sandbox.env });
  assert.equal(property.status, 0, property.stderr);
  assert.match(property.stdout.toString(), /XdndAware:\s+not found/);
  await app.stop();
});
