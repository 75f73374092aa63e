import { useEffect, useId, useRef, useState, type ChangeEvent } from 'react';
import { formatByteSize } from '../shared/byteSize';
import { knownLanguage, type Language } from '../shared/language';
import { formatTemplateOnce } from '../shared/template';
import { currentStorageUsage } from '../store';
import { compactCoverImage } from './compactCover';
import { storeCompactPreference, useCompactPreference } from './compactPreference';
import { compressCoverImage, maxPictureBytes } from './compressCover';
import { coverPickerTexts } from './coverPickerTexts';
import { roomAfterCover, type CoverRoom } from './coverRoom';
import { coverRoomTexts } from './coverRoomTexts';
import { makeDefaultCover } from './defaultCover';

export interface CoverPickerProps {
  value: string;
  onImageSelected: (image: string) => void;
  itemName: string;
  itemType: string;
  language?: Language;
}

export function CoverPicker({
  value,
  onImageSelected,
  itemName,
  itemType,
  language: requested = 'zh',
}: CoverPickerProps) {
  // Any language but English reads as Chinese.
  const language = knownLanguage(requested, 'zh');
  const texts = coverPickerTexts[language];
  const roomTexts = coverRoomTexts[language];
  const chooserId = useId();
  const preferenceId = useId();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [info, setInfo] = useState('');
  // What saving the chosen cover leaves, told beside the info line and cleared with it.
  const [room, setRoom] = useState<CoverRoom | null>(null);
  const [offerCompact, setOfferCompact] = useState(false);
  const [compactTooLarge, setCompactTooLarge] = useState(false);
  const compactPreferred = useCompactPreference();
  // The editor is built afresh for every opening, so this is the cover a save replaces.
  const [replacedCover] = useState(value);
  const chosenFile = useRef<File | null>(null);
  // A compression that outlives the editor must not hand its result to it.
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const clearInfo = () => {
    setInfo('');
    setRoom(null);
    setOfferCompact(false);
    setCompactTooLarge(false);
  };

  const tellRoom = (cover: string, compact: boolean) => {
    const usage = currentStorageUsage();
    const after = usage && roomAfterCover(usage, cover, replacedCover);
    setRoom(after);
    setOfferCompact(!compact && after !== null && after.tight);
  };

  const chooseFile = async (event: ChangeEvent<HTMLInputElement>) => {
    const chooser = event.currentTarget;
    const file = chooser.files?.[0];
    if (!file) return;
    setError('');
    clearInfo();
    if (!file.type.startsWith('image/')) {
      setError(texts.invalidType);
      chooser.value = '';
      return;
    }
    if (file.size > maxPictureBytes) {
      setError(texts.inputTooLarge);
      chooser.value = '';
      return;
    }
    setBusy(true);
    chosenFile.current = file;
    try {
      const cover = compactPreferred
        ? await compactCoverImage(file)
        : { ...(await compressCoverImage(file)), fits: true };
      if (!mounted.current) return;
      onImageSelected(cover.dataUrl);
      setInfo(formatTemplateOnce(texts.compressedTo, { size: formatByteSize(cover.size) }));
      tellRoom(cover.dataUrl, compactPreferred);
      setCompactTooLarge(!cover.fits);
    } catch (failure) {
      const tooLarge = failure instanceof Error && failure.message === 'too_large_after_compress';
      setError(tooLarge ? texts.compressTooLarge : texts.compressFailed);
    } finally {
      setBusy(false);
      chooser.value = '';
    }
  };

  // The same picture again through the compact series; the full cover stays until it is done.
  const switchToCompact = async () => {
    const file = chosenFile.current;
    if (!file) return;
    setBusy(true);
    setError('');
    try {
      const cover = await compactCoverImage(file);
      if (!mounted.current) return;
      onImageSelected(cover.dataUrl);
      setInfo(formatTemplateOnce(texts.compressedTo, { size: formatByteSize(cover.size) }));
      tellRoom(cover.dataUrl, true);
      setCompactTooLarge(!cover.fits);
    } catch {
      setError(texts.compressFailed);
    } finally {
      setBusy(false);
    }
  };

  const generateDefault = () => {
    const name = itemName.trim();
    if (!name) {
      setError(texts.needName);
      return;
    }
    setError('');
    clearInfo();
    onImageSelected(makeDefaultCover(name, itemType));
  };

  const removeCover = () => {
    setError('');
    clearInfo();
    onImageSelected('');
  };

  return (
    <div className="image-upload-root">
      <div className="image-upload-preview">
        {value ? (
          <img className="image-upload-preview-img" src={value} alt="preview" />
        ) : (
          <p>{texts.empty}</p>
        )}
      </div>
      <div className="image-upload-actions">
        <label className="image-upload-btn image-upload-btn-primary" htmlFor={chooserId}>
          {busy ? texts.generating : texts.choose}
        </label>
        <input id={chooserId} type="file" accept="image/*" disabled={busy} onChange={chooseFile} />
        <button
          type="button"
          className="image-upload-btn image-upload-btn-soft"
          disabled={busy}
          onClick={generateDefault}
        >
          {texts.generateDefault}
        </button>
        {value ? (
          <button
            type="button"
            className="image-upload-btn image-upload-btn-danger"
            onClick={removeCover}
          >
            {texts.clear}
          </button>
        ) : null}
      </div>
      <p className="image-upload-tip">{texts.sizeLimitTip}</p>
      {info ? <p className="image-upload-info">{info}</p> : null}
      {error ? <p className="image-upload-error">{error}</p> : null}
      {/* The room left and the compact cover follow the picker's own lines, the error line the
          last of those. */}
      {room && !room.tight ? (
        <p className="image-upload-room">
          {formatTemplateOnce(roomTexts.leftAfterSaving, {
            left: formatByteSize(room.left),
            limit: formatByteSize(room.limit),
          })}
        </p>
      ) : null}
      {room && room.tight ? (
        <div className="image-upload-room image-upload-room-short" role="alert">
          <p>
            {room.left < 0
              ? formatTemplateOnce(roomTexts.wouldNotFit, { missing: formatByteSize(-room.left) })
              : formatTemplateOnce(roomTexts.almostFull, { left: formatByteSize(room.left) })}
            {offerCompact ? ` ${roomTexts.compactHint}` : ''}
          </p>
          {offerCompact ? (
            <button
              type="button"
              className="image-upload-btn image-upload-btn-primary image-upload-compact-offer"
              disabled={busy}
              onClick={switchToCompact}
            >
              {roomTexts.useCompact}
            </button>
          ) : null}
        </div>
      ) : null}
      {compactTooLarge ? (
        <p className="image-upload-compact-note">{roomTexts.compactTooLarge}</p>
      ) : null}
      <label className="image-upload-compact-toggle" htmlFor={preferenceId}>
        <input
          id={preferenceId}
          type="checkbox"
          checked={compactPreferred}
          onChange={(event) => storeCompactPreference(event.currentTarget.checked)}
        />
        {roomTexts.compactPreference}
      </label>
    </div>
  );
}
