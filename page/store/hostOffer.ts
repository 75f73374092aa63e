// What the desktop host offers the page, announced before the page's first read; absent in a
// plain browser, where the library stays in web storage.
export type LibraryLocation = 'web' | 'file';

export interface HostOffer {
  files: boolean;
  location: LibraryLocation;
}

declare global {
  var curiothequeHost: HostOffer | undefined;
}

export function hostOffer(): HostOffer | undefined {
  const offer = globalThis.curiothequeHost;
  return offer?.files === true ? offer : undefined;
}

// The host's side of the library files, under its reserved prefix of the page's own origin.
export const hostPrefix = '/.host/';

export interface HostStatus {
  location: LibraryLocation;
  folder: string;
  libraryFile: string;
  libraryBytes: number | null;
  freeBytes: number;
}

// A refusal of the host, with its status and its own words.
export class HostRefusal extends Error {
  constructor(
    readonly status: number,
    text: string,
  ) {
    super(`The app could not store this (${status}): ${text}`);
    this.name = 'HostRefusal';
  }
}

export async function hostAnswer(response: Response): Promise<Response> {
  if (!response.ok) throw new HostRefusal(response.status, await response.text());
  return response;
}

export async function readHostStatus(fetcher: typeof fetch = fetch): Promise<HostStatus> {
  const response = await hostAnswer(await fetcher(`${hostPrefix}status`));
  return (await response.json()) as HostStatus;
}

// Where the next start reads the library; resolves once the host has recorded it durably.
export async function recordLocation(
  location: LibraryLocation,
  fetcher: typeof fetch = fetch,
): Promise<void> {
  await hostAnswer(await fetcher(`${hostPrefix}location`, { method: 'PUT', body: location }));
}
