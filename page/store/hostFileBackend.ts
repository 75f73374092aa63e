import { fileName, nameOfFile } from './fileNames';
import { HostRefusal, hostAnswer, hostPrefix } from './hostOffer';
import type { StorageBackend } from './storageBackend';
import { notifyStorageChanged } from './storageChanges';

// Another window wrote the file since this one last read it: nothing was written, and the
// operation runs again over what is stored now.
export class StaleWrite extends Error {
  constructor(file: string) {
    super(`${file} was changed in another window`);
    this.name = 'StaleWrite';
  }
}

export interface HostStoredDetail {
  file: string;
  tag: string | null;
}

export const hostStoredEvent = 'curiotheque-host-stored';

export interface HostFileBackendOptions {
  fetcher?: typeof fetch;
  // Told when another window changed a file, with the name the file holds.
  onChangedElsewhere?: (name: string) => void;
  events?: EventTarget;
}

const filesPath = `${hostPrefix}files/`;

// The texts as files in a folder the desktop host keeps, reached by requests on the page's own
// origin. Each file's tag as last read or written here goes with every write, so a write never
// replaces a change it has not seen: null records that the file was missing.
export function hostFileBackend({
  fetcher = fetch,
  onChangedElsewhere,
  events = globalThis,
}: HostFileBackendOptions = {}): StorageBackend {
  const tags = new Map<string, string | null>();
  const writing = new Map<string, Promise<unknown>>();

  const request = (file: string, init?: RequestInit) =>
    fetcher(filesPath + encodeURIComponent(file), init);

  const preconditions = (file: string): Record<string, string> => {
    if (!tags.has(file)) return {};
    const tag = tags.get(file);
    return tag === null ? { 'If-None-Match': '*' } : { 'If-Match': `"${tag}"` };
  };

  const track = <T>(file: string, work: Promise<T>): Promise<T> => {
    writing.set(file, work);
    return work.finally(() => {
      if (writing.get(file) === work) writing.delete(file);
    });
  };

  // The host tells every window of each write, this one's own included: only a tag this window
  // has not seen is another window's change.
  events.addEventListener(hostStoredEvent, (event) => {
    const { file, tag } = (event as CustomEvent<HostStoredDetail>).detail;
    void (writing.get(file) ?? Promise.resolve())
      .catch(() => undefined)
      .then(() => {
        if (tags.has(file) && tags.get(file) === tag) return;
        tags.delete(file);
        notifyStorageChanged();
        const name = nameOfFile(file);
        if (name !== undefined) onChangedElsewhere?.(name);
      });
  });

  return {
    async readText(name) {
      const file = fileName(name);
      const response = await request(file);
      if (response.status === 404) {
        tags.set(file, null);
        return null;
      }
      await hostAnswer(response);
      const text = await response.text();
      tags.set(file, tagOf(response));
      return text;
    },
    writeText(name, text) {
      const file = fileName(name);
      return track(
        file,
        (async () => {
          const headers = {
            'Content-Type': 'application/json; charset=utf-8',
            ...preconditions(file),
          };
          const response = await request(file, { method: 'PUT', headers, body: text });
          if (response.status === 412) {
            tags.delete(file);
            throw new StaleWrite(file);
          }
          await hostAnswer(response);
          tags.set(file, tagOf(response));
          notifyStorageChanged();
        })(),
      );
    },
    removeText(name) {
      const file = fileName(name);
      return track(
        file,
        (async () => {
          await hostAnswer(await request(file, { method: 'DELETE' }));
          tags.set(file, null);
          notifyStorageChanged();
        })(),
      );
    },
    async listNames(prefix) {
      const response = await hostAnswer(await fetcher(`${filesPath}?prefix=`));
      const files = (await response.json()) as string[];
      return files
        .map(nameOfFile)
        .filter((name): name is string => name?.startsWith(prefix) === true);
    },
  };
}

function tagOf(response: Response): string | null {
  const header = response.headers.get('ETag');
  if (header === null) throw new HostRefusal(response.status, 'no ETag in the answer');
  return header.replace(/^"|"$/g, '');
}
