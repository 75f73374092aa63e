// In the desktop app the window, not the page, takes a dropped spreadsheet: the host reads it and
// dispatches this event on the window with its name, size and contents (base64), or with no
// contents when it did not read the file (too large, or unreadable).
export const hostFileEvent = 'curiotheque-file';

interface HostFile {
  name: string;
  size: number;
  data: string | null;
}

function isHostFile(detail: unknown): detail is HostFile {
  if (typeof detail !== 'object' || detail === null) return false;
  const { name, size, data } = detail as Record<string, unknown>;
  return (
    typeof name === 'string' &&
    typeof size === 'number' &&
    (typeof data === 'string' || data === null)
  );
}

function decodeBase64(data: string): Uint8Array<ArrayBuffer> {
  const text = atob(data);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// A file the host did not read keeps the size it has on disk and gives no contents, so reading it
// refuses it as too large, or as unreadable.
function unreadFile(name: string, size: number): File {
  const file = new File([], name);
  Object.defineProperties(file, {
    size: { value: size },
    arrayBuffer: { value: () => Promise.reject(new Error(`${name} was not read`)) },
  });
  return file;
}

// The file an event from the host carries, or null for anything else.
export function fileFromHost(event: Event): File | null {
  if (!(event instanceof CustomEvent) || !isHostFile(event.detail)) return null;
  const { name, size, data } = event.detail;
  return data === null ? unreadFile(name, size) : new File([decodeBase64(data)], name);
}
