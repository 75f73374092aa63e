// An X server for one test: the one named by CURIOTHEQUE_TEST_DISPLAY, or a fresh Xvfb on a free
// display number.
import { createInterface } from 'node:readline';
import { startGroup } from './processes.mjs';

export async function openDisplay(env) {
  if (process.env.CURIOTHEQUE_TEST_DISPLAY) {
    return process.env.CURIOTHEQUE_TEST_DISPLAY;
  }
  // -displayfd makes the server pick a free number and write it once it accepts connections.
  // -noreset keeps it from resetting each time its last client leaves, as it does whenever a test
  // ends the app: a start that meets a reset under way finds no display.
  const server = startGroup(
    'Xvfb',
    ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'],
    { env, stdio: ['ignore', 'ignore', 'ignore', 'pipe'] },
  );
  const lines = createInterface({ input: server.child.stdio[3] });
  const number = await Promise.race([
    new Promise((resolve) => lines.once('line', resolve)),
    server.exited.then((status) => {
      throw new Error(`Xvfb ended before it was ready (${status})`);
    }),
    new Promise((_, reject) => setTimeout(() => reject(new Error('Xvfb did not start')), 10_000)),
  ]);
  lines.close();
  return `:${number.trim()}`;
}
