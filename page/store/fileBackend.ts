import { Directory, Encoding, Filesystem } from '@capacitor/filesystem';
import { fileName, nameOfFile } from './fileNames';
import type { StorageBackend } from './storageBackend';

// Inside a native mobile shell the library is the file "curiotheque.json" in the app's data
// directory; other names become files of their own beside it. The plugin's web module is a
// separate chunk that Capacitor loads only when a method runs, which never happens on the desktop.

const directory = Directory.Data;
const encoding = Encoding.UTF8;

export function fileBackend(): StorageBackend {
  return {
    async readText(name) {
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
      await Filesystem.writeFile({ path: fileName(name), data: text, directory, encoding });
    },
    async removeText(name) {
      await Filesystem.deleteFile({ path: fileName(name), directory });
    },
    async listNames(prefix) {
      const { files } = await Filesystem.readdir({ path: '', directory });
      return files
        .map((file) => nameOfFile(file.name))
        .filter((name): name is string => name?.startsWith(prefix) === true);
    },
  };
}
