// Debian's Chromium driven through the page's playwright-core; no browser is ever downloaded.
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { chromiumLaunchOptions } from './chromiumOptions.mjs';

const pagePackage = fileURLToPath(new URL('../../page/package.json', import.meta.url));

export const { chromium } = createRequire(pagePackage)('playwright-core');

export function launchChromium() {
  return chromium.launch(chromiumLaunchOptions);
}
