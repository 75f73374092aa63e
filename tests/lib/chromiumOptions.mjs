// How every test, screenshot and benchmark starts Debian's Chromium: quiet and reproducible, with
// nothing fetched in the background, no GPU and no first-run pages.
export const chromiumLaunchOptions = {
  executablePath: '/usr/bin/chromium',
  args: [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-dev-shm-usage',
  ],
};
