// A minimal W3C WebDriver client over plain HTTP, enough to drive the app through WebKitWebDriver.
import { waitUntil } from './processes.mjs';

const elementKey = 'element-6066-11e4-a52e-4f735466cecf';

export class WebDriverError extends Error {
  constructor(status, value) {
    super(`${value?.error ?? 'error'} (${status}): ${value?.message ?? ''}`);
    this.code = value?.error;
  }
}

async function call(base, method, path, body) {
  const response = await fetch(`${base}${path}`, {
    method,
    headers: body === undefined ? {} : { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(60_000),
  });
  const answer = await response.json();
  if (!response.ok) {
    throw new WebDriverError(response.status, answer.value);
  }
  return answer.value;
}

export async function waitForDriver(base, deadlineMs = 15_000) {
  const deadline = Date.now() + deadlineMs;
  for (;;) {
    try {
      const status = await call(base, 'GET', '/status');
      if (status.ready !== false) {
        return;
      }
    } catch (error) {
      if (Date.now() > deadline) {
        throw new Error(`WebKitWebDriver did not answer on ${base}: ${error.message}`);
      }
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

export async function newSession(base, binary, args) {
  const value = await call(base, 'POST', '/session', {
    capabilities: {
      alwaysMatch: { 'webkitgtk:browserOptions': { binary, args } },
    },
  });
  return new Session(base, value.sessionId);
}

export class Session {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  call(method, path, body) {
    return call(this.base, method, `/session/${this.id}${path}`, body);
  }

  // Scripts are function bodies; arguments arrive as `arguments`.
  execute(script, ...args) {
    return this.call('POST', '/execute/sync', { script, args });
  }

  // The last argument is the callback that ends the script.
  executeAsync(script, ...args) {
    return this.call('POST', '/execute/async', { script, args });
  }

  // Runs a page function: a plain function of one argument (none given stays undefined), sent as
  // source text so that it must not close over anything, that may return a promise; the same
  // function a browser test hands to Playwright's evaluate.
  async evaluate(fn, ...argument) {
    const answer = await this.executeAsync(
      `const done = arguments[arguments.length - 1];
      Promise.resolve((${fn})(...[...arguments].slice(0, -1))).then(
        (value) => done({ value }),
        (error) => done({ error: String(error) }),
      );`,
      ...argument,
    );
    if ('error' in answer) throw new Error(answer.error);
    return answer.value;
  }

  // The reference found can also be passed to scripts, where it arrives as the element. Waits a
  // while for it: a dialog is drawn once its code has loaded.
  async find(selector, timeoutMs = 15_000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      try {
        return await this.call('POST', '/element', { using: 'css selector', value: selector });
      } catch (error) {
        if (error.code !== 'no such element' || Date.now() > deadline) throw error;
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  click(element) {
    return this.call('POST', `/element/${element[elementKey]}/click`, {});
  }

  sendKeys(element, text) {
    return this.call('POST', `/element/${element[elementKey]}/value`, { text });
  }

  async screenshot() {
    return Buffer.from(await this.call('GET', '/screenshot'), 'base64');
  }

  alertText() {
    return this.call('GET', '/alert/text');
  }

  acceptAlert() {
    return this.call('POST', '/alert/accept', {});
  }

  dismissAlert() {
    return this.call('POST', '/alert/dismiss', {});
  }

  currentWindow() {
    return this.call('GET', '/window');
  }

  windowHandles() {
    return this.call('GET', '/window/handles');
  }

  // Polls until the driver sees as many windows as counted, giving their handles.
  waitForWindowHandles(count) {
    return waitUntil(
      async () => {
        const found = await this.windowHandles();
        return found.length === count && found;
      },
      { what: `the driver to see ${count} windows` },
    );
  }

  switchToWindow(handle) {
    return this.call('POST', '/window', { handle });
  }

  delete() {
    return call(this.base, 'DELETE', `/session/${this.id}`);
  }

  // Polls a script until it returns a truthy value. A poll that meets the page unloading (a
  // reload under way) only means the page is not there yet.
  async waitFor(script, { timeoutMs = 15_000, intervalMs = 100, what = script } = {}) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      let value;
      try {
        value = await this.execute(script);
      } catch (error) {
        if (error.code !== 'no such frame' || Date.now() > deadline) {
          throw error;
        }
      }
      if (value) {
        return value;
      }
      if (Date.now() > deadline) {
        throw new Error(`timed out waiting for: ${what}`);
      }
      await new Promise((resolve) => setTimeout(resolve, intervalMs));
    }
  }

  // Polls for an alert, returning its text.
  async waitForAlert(timeoutMs = 15_000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      try {
        return await this.alertText();
      } catch (error) {
        if (error.code !== 'no such alert' || Date.now() > deadline) {
          throw error;
        }
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
}
