// A place that holds named texts: the library document under `libraryName`, and copies of
// unreadable stored text set aside beside it.
export interface StorageBackend {
  // The text stored under the name, or null when nothing is stored there.
  readText(name: string): Promise<string | null>;
  writeText(name: string, text: string): Promise<void>;
  removeText(name: string): Promise<void>;
  listNames(prefix: string): Promise<string[]>;
}

export const libraryName = 'curiotheque_data';
