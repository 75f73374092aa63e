import { useEffect, useId, useRef, useState, type ChangeEvent } from 'react';
import type { Language } from '../views/mainTexts';
import { compressCoverImage, formatByteSize, maxPictureBytes } from './compressCover';
import { coverPickerTextsFor } from './coverPickerTexts';
import { formatTemplateOnce, makeDefaultCover } from './defaultCover';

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
  language = 'zh',
}: CoverPickerProps) {
  const texts = coverPickerTextsFor(language);
  const chooserId = useId();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [info, setInfo] = useState('');
  // A compression that outlives the editor must not hand its result to it.
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const chooseFile = async (event: ChangeEvent<HTMLInputElement>) => {
    const chooser = event.currentTarget;
    const file = chooser.files?.[0];
    if (!file) return;
    setError('');
    setInfo('');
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
    try {
      const cover = await compressCoverImage(file);
      if (!mounted.current) return;
      onImageSelected(cover.dataUrl);
      setInfo(formatTemplateOnce(texts.compressedTo, { size: formatByteSize(cover.size) }));
    } catch (failure) {
      const tooLarge = failure instanceof Error && failure.message === 'too_large_after_compress';
      setError(tooLarge ? texts.compressTooLarge : texts.compressFailed);
    } finally {
      setBusy(false);
      chooser.value = '';
    }
  };

  const generateDefault = () => {
    const name = itemName.trim();
    if (!name) {
      setError(texts.needName);
      return;
    }
    setError('');
    setInfo('');
    onImageSelected(makeDefaultCover(name, itemType));
  };

  const removeCover = () => {
    setError('');
    setInfo('');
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
    </div>
  );
}
