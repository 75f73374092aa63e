import { libraryName, type StorageBackend } from './storageBackend';

// Inside a native mobile shell the library is the file "curiotheque.json" in the app's data
// directory; other names become files of their own beside it. The plugin is imported on demand
// so that the desktop page never loads its web module.
const libraryFile = 'curiotheque.json';

function fileName(name: string): string {
  return name === libraryName ? libraryFile : `${name}.json`;
}

async function filesystem() {
  const { Filesystem, Directory, Encoding } = await import('@capacitor/filesystem');
  return { Filesystem, directory: Directory.Data, encoding: Encoding.UTF8 };
}

export function fileBackend(): StorageBackend {
  return {
    async readText(name) {
      const { Filesystem, directory, encoding } = await filesystem();
      const path = fileName(name);
      try {
        const result = await Filesystem.readFile({ path, directory, encoding });
        return typeof result.data === 'string' ? result.data : await result.data.text();
      } catch (error) {
        // A missing file means nothing is stored; any other failure must not pass for that.
        const exists = await Filesystem.stat({ path, directory }).then(
          () => true,
          () => false,
        );
        if (exists) throw error;
        return null;
      }
    },
    async writeText(name, text) {
      const { Filesystem, directory, encoding } = await filesystem();
      await Filesystem.writeFile({ path: fileName(name), data: text, directory, encoding });
    },
    async removeText(name) {
      const { Filesystem, directory } = await filesystem();
      await Filesystem.deleteFile({ path: fileName(name), directory });
    },
    async listNames(prefix) {
      const { Filesystem, directory } = await filesystem();
      const { files } = await Filesystem.readdir({ path: '', directory });
      return files
        .map((file) => file.name)
        .filter((file) => file.startsWith(prefix) && file.endsWith('.json'))
        .map((file) => file.slice(0, -'.json'.length));
    },
  };
}
