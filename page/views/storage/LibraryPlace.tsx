import { useEffect, useState } from 'react';
import { formatByteSize } from '../../shared/byteSize';
import { errorMessage } from '../../shared/errorMessage';
import type { Language } from '../../shared/language';
import { formatTemplate } from '../../shared/template';
import {
  hostOffer,
  libraryLocation,
  LibraryTooLargeForWeb,
  moveLibraryToFile,
  moveLibraryToWeb,
  readHostStatus,
} from '../../store';
import { libraryPlaceTexts } from './libraryPlaceTexts';

type Phase =
  { kind: 'ready' } | { kind: 'moving' } | { kind: 'moved' } | { kind: 'failed'; message: string };

export interface LibraryPlaceProps {
  language: Language;
}

// Where the desktop host keeps the library, and the move to a file of its own or back to web
// storage; nothing at all where no host offers files.
export function LibraryPlace({ language }: LibraryPlaceProps) {
  const texts = libraryPlaceTexts[language];
  const offered = hostOffer() !== undefined;
  const [path, setPath] = useState('');
  const [phase, setPhase] = useState<Phase>({ kind: 'ready' });
  const location = offered ? libraryLocation() : 'web';

  useEffect(() => {
    if (!offered) return;
    void readHostStatus().then(
      (status) => setPath(status.libraryFile),
      (error: unknown) => console.warn('Host status not read', error),
    );
  }, [offered, location]);

  if (!offered) return null;

  const move = async () => {
    setPhase({ kind: 'moving' });
    try {
      await (location === 'web' ? moveLibraryToFile() : moveLibraryToWeb());
      setPhase({ kind: 'moved' });
    } catch (error) {
      const message =
        error instanceof LibraryTooLargeForWeb
          ? formatTemplate(texts.tooLargeForWeb, {
              needed: formatByteSize(error.needed),
              available: formatByteSize(error.available),
            })
          : formatTemplate(texts.moveFailed, { message: errorMessage(error) });
      setPhase({ kind: 'failed', message });
    }
  };

  const moving = phase.kind === 'moving';
  return (
    <section className="storage-library-place">
      <p className="storage-library-place-text">
        {formatTemplate(location === 'web' ? texts.moveToFileExplains : texts.inFile, { path })}
      </p>
      <button
        type="button"
        className={`btn btn-soft ${location === 'web' ? 'storage-move-to-file' : 'storage-move-to-web'}`}
        disabled={moving}
        onClick={() => void move()}
      >
        {location === 'web' ? texts.moveToFile : texts.moveToWeb}
      </button>
      {moving ? <p role="status">{texts.moving}</p> : null}
      {phase.kind === 'moved' ? (
        <p className="storage-library-place-done" role="status">
          {location === 'file' ? texts.movedToFile : texts.movedToWeb}
        </p>
      ) : null}
      {phase.kind === 'failed' ? (
        <p className="storage-library-place-error" role="alert">
          {phase.message}
        </p>
      ) : null}
    </section>
  );
}
