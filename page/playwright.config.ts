import { defineConfig } from '@playwright/test';
import { chromiumLaunchOptions } from '../tests/lib/chromiumOptions.mjs';

// A port of its own lets two runs share the machine.
const port = Number(process.env.CURIOTHEQUE_PREVIEW_PORT ?? 4173);

export default defineConfig({
  testDir: 'tests/browser',
  workers: 1,
  reporter: 'line',
  use: {
    baseURL: `http://127.0.0.1:${port}`,
    viewport: { width: 800, height: 600 },
    launchOptions: chromiumLaunchOptions,
  },
  webServer: {
    command: `npx vite preview --host 127.0.0.1 --port ${port} --strictPort`,
    url: `http://127.0.0.1:${port}`,
    reuseExistingServer: false,
  },
});
