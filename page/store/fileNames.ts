import { libraryName } from './storageBackend';

// How the names of stored texts become file names, wherever the texts are files. The library is
// "curiotheque.json"; any other name becomes `<name>.json`, with every character outside letters,
// digits, "_" and "-" written as "." and two hex digits: file systems that refuse ":" (the time in
// a set-aside copy's name) accept it, and the mapping stays one to one.
export const libraryFile = 'curiotheque.json';
const extension = '.json';

const plain = /^[A-Za-z0-9_-]$/;

function escapeName(name: string): string {
  return [...name]
    .map((character) =>
      plain.test(character)
        ? character
        : [...new TextEncoder().encode(character)]
            .map((byte) => `.${byte.toString(16).padStart(2, '0')}`)
            .join(''),
    )
    .join('');
}

function unescapeName(escaped: string): string {
  const bytes: number[] = [];
  for (let index = 0; index < escaped.length;) {
    if (escaped[index] === '.') {
      bytes.push(parseInt(escaped.slice(index + 1, index + 3), 16));
      index += 3;
    } else {
      bytes.push(escaped.charCodeAt(index));
      index += 1;
    }
  }
  return new TextDecoder().decode(new Uint8Array(bytes));
}

export function fileName(name: string): string {
  return name === libraryName ? libraryFile : escapeName(name) + extension;
}

// The stored name a listed file holds, or undefined for a file no name maps to.
export function nameOfFile(file: string): string | undefined {
  if (file === libraryFile) return libraryName;
  if (!file.endsWith(extension)) return undefined;
  const name = unescapeName(file.slice(0, -extension.length));
  return fileName(name) === file ? name : undefined;
}
