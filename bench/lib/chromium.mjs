// Debian's Chromium driven through the page's playwright-core; no browser is ever downloaded.
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const pagePackage = fileURLToPath(new URL('../../page/package.json', import.meta.url));

export const { chromium } = createRequire(pagePackage)('playwright-core');

export function launchChromium() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run'],
  });
}
