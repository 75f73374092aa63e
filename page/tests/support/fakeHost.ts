// An in-memory stand-in for the desktop host's library files, answering fetch() as the host does:
// the same paths, statuses, tags and preconditions, and its stored event sent to every window.
export interface FakeHost {
  files: Map<string, string>;
  location: 'web' | 'file';
  fetch: typeof fetch;
  windows: EventTarget[];
  // Makes the next requests matching the test fail with the status.
  failWhen: ((method: string, path: string) => number | undefined) | undefined;
  requests: string[];
}

const validFile = /^[A-Za-z0-9_][A-Za-z0-9_.-]{0,119}$/;

function tagOf(text: string): string {
  let hash = 0;
  for (let index = 0; index < text.length; index += 1) {
    hash = (Math.imul(hash, 31) + text.charCodeAt(index)) | 0;
  }
  return `${(hash >>> 0).toString(16)}-${text.length.toString(16)}`;
}

export function fakeHost(): FakeHost {
  const host: FakeHost = {
    files: new Map(),
    location: 'web',
    windows: [globalThis],
    failWhen: undefined,
    requests: [],
    fetch: async (input, init) => {
      const method = init?.method ?? 'GET';
      const url = new URL(String(input), 'curiotheque://localhost');
      host.requests.push(`${method} ${url.pathname}`);
      const failure = host.failWhen?.(method, url.pathname);
      if (failure !== undefined) return new Response('failed on purpose', { status: failure });
      const body = typeof init?.body === 'string' ? init.body : '';
      const headers = new Headers(init?.headers);
      if (url.pathname === '/.host/status') {
        const library = host.files.get('curiotheque.json');
        return Response.json({
          location: host.location,
          folder: '/data/library',
          libraryFile: '/data/library/curiotheque.json',
          libraryBytes: library === undefined ? null : new TextEncoder().encode(library).length,
          freeBytes: 1e12,
        });
      }
      if (url.pathname === '/.host/location') {
        if (method !== 'PUT' || (body !== 'web' && body !== 'file')) {
          return new Response('bad location', { status: 400 });
        }
        host.location = body;
        return new Response(null, { status: 204 });
      }
      if (url.pathname === '/.host/files/') {
        const prefix = url.searchParams.get('prefix') ?? '';
        return Response.json([...host.files.keys()].filter((f) => f.startsWith(prefix)).sort());
      }
      const file = decodeURIComponent(url.pathname.slice('/.host/files/'.length));
      if (!validFile.test(file) || !file.endsWith('.json') || file.includes('..')) {
        return new Response('bad file name', { status: 400 });
      }
      const current = host.files.get(file);
      if (method === 'GET') {
        return current === undefined
          ? new Response('no such file', { status: 404 })
          : new Response(current, { headers: { ETag: `"${tagOf(current)}"` } });
      }
      const ifMatch = headers.get('If-Match');
      const ifNoneMatch = headers.get('If-None-Match');
      if (method === 'PUT') {
        if (
          (ifMatch !== null && (current === undefined || ifMatch !== `"${tagOf(current)}"`)) ||
          (ifNoneMatch === '*' && current !== undefined)
        ) {
          return new Response('precondition failed', { status: 412 });
        }
        host.files.set(file, body);
      } else if (method === 'DELETE') {
        host.files.delete(file);
      } else {
        return new Response('bad method', { status: 405 });
      }
      const tag = host.files.has(file) ? tagOf(body) : null;
      const detail = { file, tag };
      // The host runs the event in every window once the request has been answered.
      setTimeout(() => {
        for (const target of host.windows) {
          target.dispatchEvent(new CustomEvent('curiotheque-host-stored', { detail }));
        }
      });
      return new Response(null, {
        status: 204,
        headers: tag === null ? {} : { ETag: `"${tag}"` },
      });
    },
  };
  return host;
}
