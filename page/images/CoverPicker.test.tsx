import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { compressCoverImage, type CompressedCover } from './compressCover';
import { CoverPicker } from './CoverPicker';
import { makeDefaultCover } from './defaultCover';

vi.mock('./compressCover', async (importOriginal) => ({
  ...(await importOriginal<typeof import('./compressCover')>()),
  compressCoverImage: vi.fn(),
}));

const compress = vi.mocked(compressCoverImage);
const user = userEvent.setup({ applyAccept: false });

afterEach(() => {
  cleanup();
  compress.mockReset();
});

function pictureFile(type = 'image/jpeg', size?: number): File {
  const file = new File(['bytes'], 'photo.jpg', { type });
  if (size !== undefined) Object.defineProperty(file, 'size', { value: size });
  return file;
}

function deferred() {
  let settle!: { resolve: (cover: CompressedCover) => void; reject: (error: Error) => void };
  const promise = new Promise<CompressedCover>((resolve, reject) => {
    settle = { resolve, reject };
  });
  return { promise, ...settle };
}

function renderPicker(props: Partial<Parameters<typeof CoverPicker>[0]> = {}) {
  const onImageSelected = vi.fn();
  const view = render(
    <CoverPicker
      value=""
      onImageSelected={onImageSelected}
      itemName="Kindle"
      itemType="电子产品"
      {...props}
    />,
  );
  const chooser = () => view.container.querySelector('input[type=file]') as HTMLInputElement;
  const line = (name: string) => view.container.querySelector(`.image-upload-${name}`);
  return { ...view, onImageSelected, chooser, line };
}

// Holds the cover the way the editor does, so removal and late results show up.
function EditorLike() {
  const [image, setImage] = useState('data:image/jpeg;base64,old');
  return (
    <>
      <output>{image}</output>
      <CoverPicker
        value={image}
        onImageSelected={setImage}
        itemName="x"
        itemType=""
        language="en"
      />
    </>
  );
}

describe('CoverPicker layout', () => {
  it('shows the empty box, chooser, generate button and tip without a cover', () => {
    const { container, chooser, line } = renderPicker();
    const root = container.firstElementChild as HTMLElement;
    expect(root.className).toBe('image-upload-root');
    expect(line('preview')?.textContent).toBe('暂无图片');
    expect(screen.getByLabelText('选择图片')).toBe(chooser());
    expect(chooser().accept).toBe('image/*');
    expect(line('actions')?.contains(chooser())).toBe(true);
    expect(screen.getByRole('button', { name: '生成默认封面' }).className).toBe(
      'image-upload-btn image-upload-btn-soft',
    );
    expect(screen.getByText('选择图片').className).toBe(
      'image-upload-btn image-upload-btn-primary',
    );
    expect(screen.queryByRole('button', { name: '清除图片' })).toBeNull();
    expect(line('tip')?.textContent).toBe('上传时将自动压缩到 1MB 以内');
    expect(line('info')).toBeNull();
    expect(line('error')).toBeNull();
  });

  it('shows the cover and the remove button when there is one', () => {
    renderPicker({ value: 'data:image/jpeg;base64,AAAA', language: 'en' });
    const preview = screen.getByAltText('preview') as HTMLImageElement;
    expect(preview.className).toBe('image-upload-preview-img');
    expect(preview.getAttribute('src')).toBe('data:image/jpeg;base64,AAAA');
    expect(screen.getByRole('button', { name: 'Remove' }).className).toBe(
      'image-upload-btn image-upload-btn-danger',
    );
    expect(screen.getByText('Upload will be auto-compressed to within 1MB')).toBeTruthy();
  });

  it('falls back to Chinese for an unknown language', () => {
    renderPicker({ language: 'fr' as 'zh' });
    expect(screen.getByText('暂无图片')).toBeTruthy();
  });

  it('gives each picker its own chooser', () => {
    renderPicker();
    renderPicker();
    const ids = Array.from(document.querySelectorAll('input[type=file]'), (input) => input.id);
    expect(new Set(ids).size).toBe(2);
  });
});

describe('CoverPicker choosing a file', () => {
  it.each([
    ['a non-picture', pictureFile('application/pdf'), 'Only image files are supported.'],
    ['a file without type', pictureFile(''), 'Only image files are supported.'],
    [
      'a huge non-picture',
      pictureFile('text/plain', 30 * 1024 * 1024),
      'Only image files are supported.',
    ],
    [
      'a picture one byte too large',
      pictureFile('image/png', 20971521),
      'Image is too large. Please choose one under 20MB.',
    ],
  ])('refuses %s without compressing', async (_, file, message) => {
    const { chooser, line, onImageSelected } = renderPicker({ language: 'en' });
    await user.upload(chooser(), file);
    expect(line('error')?.textContent).toBe(message);
    expect(compress).not.toHaveBeenCalled();
    expect(onImageSelected).not.toHaveBeenCalled();
    expect(chooser().value).toBe('');
  });

  it('compresses a picture of exactly 20 MiB, busy until it is done', async () => {
    const pending = deferred();
    compress.mockReturnValue(pending.promise);
    const { chooser, line, onImageSelected } = renderPicker({ value: 'data:old' });
    const file = pictureFile('image/png', 20971520);

    await user.upload(chooser(), file);

    expect(compress).toHaveBeenCalledWith(file);
    expect(screen.getByText('处理中...')).toBeTruthy();
    expect(chooser().disabled).toBe(true);
    expect(screen.getByRole('button', { name: '生成默认封面' })).toHaveProperty('disabled', true);
    expect(screen.getByRole('button', { name: '清除图片' })).toHaveProperty('disabled', false);

    await act(async () => pending.resolve({ dataUrl: 'data:image/jpeg;base64,new', size: 250000 }));

    expect(onImageSelected).toHaveBeenCalledExactlyOnceWith('data:image/jpeg;base64,new');
    expect(line('info')?.textContent).toBe('压缩后大小：244.1 KB');
    expect(line('error')).toBeNull();
    expect(screen.getByText('选择图片')).toBeTruthy();
    expect(chooser().disabled).toBe(false);
    expect(chooser().value).toBe('');
  });

  it.each([
    ['too_large_after_compress', 'Image is still larger than 1MB after compression.'],
    ['Image load failed', 'Image compression failed. Please retry.'],
    ['Canvas unavailable', 'Image compression failed. Please retry.'],
    ['FileReader failed', 'Image compression failed. Please retry.'],
    ['something else', 'Image compression failed. Please retry.'],
  ])('shows a failure "%s" as its text and clears the info line', async (failure, message) => {
    const { chooser, line, onImageSelected } = renderPicker({ language: 'en' });
    compress.mockResolvedValueOnce({ dataUrl: 'data:image/jpeg;base64,x', size: 1024 });
    await user.upload(chooser(), pictureFile());
    expect(line('info')?.textContent).toBe('Compressed size: 1.0 KB');

    compress.mockRejectedValueOnce(new Error(failure));
    await user.upload(chooser(), pictureFile());

    expect(line('error')?.textContent).toBe(message);
    expect(line('info')).toBeNull();
    expect(onImageSelected).toHaveBeenCalledTimes(1);
    expect(chooser().disabled).toBe(false);
    expect(chooser().value).toBe('');
  });

  it('changes nothing when the chooser is cancelled', async () => {
    const { chooser, line } = renderPicker({ itemName: ' ' });
    await user.click(screen.getByRole('button', { name: '生成默认封面' }));
    fireEvent.change(chooser(), { target: { files: [] } });
    expect(line('error')?.textContent).toBe('请先填写物品名称。');
    expect(compress).not.toHaveBeenCalled();
  });

  it('still hands over a cover finished after a removal, but not after closing', async () => {
    const first = deferred();
    compress.mockReturnValueOnce(first.promise);
    const view = render(<EditorLike />);
    await user.upload(view.container.querySelector('input')!, pictureFile());
    await user.click(screen.getByRole('button', { name: 'Remove' }));
    expect(screen.getByText('No image')).toBeTruthy();
    await act(async () => first.resolve({ dataUrl: 'data:image/jpeg;base64,late', size: 9 }));
    expect(view.container.querySelector('output')?.textContent).toBe('data:image/jpeg;base64,late');

    const second = deferred();
    compress.mockReturnValueOnce(second.promise);
    const { chooser, onImageSelected, unmount } = renderPicker();
    await user.upload(chooser(), pictureFile());
    unmount();
    await act(async () => second.resolve({ dataUrl: 'data:image/jpeg;base64,gone', size: 9 }));
    expect(onImageSelected).not.toHaveBeenCalled();
  });
});

describe('CoverPicker default cover and removal', () => {
  it('asks for a name when it is blank and leaves cover and info alone', async () => {
    compress.mockResolvedValueOnce({ dataUrl: 'data:image/jpeg;base64,x', size: 2048 });
    const { chooser, line, onImageSelected } = renderPicker({ itemName: ' \u3000 ' });
    await user.upload(chooser(), pictureFile());
    onImageSelected.mockClear();

    await user.click(screen.getByRole('button', { name: '生成默认封面' }));

    expect(line('error')?.textContent).toBe('请先填写物品名称。');
    expect(line('info')?.textContent).toBe('压缩后大小：2.0 KB');
    expect(onImageSelected).not.toHaveBeenCalled();
  });

  it('draws the cover from the trimmed name and the type, clearing the lines', async () => {
    const { line, onImageSelected } = renderPicker({
      itemName: '  kindle  ',
      itemType: '电子产品',
    });
    fireEvent.change(line('actions')!.querySelector('input')!, {
      target: { files: [pictureFile('text/plain')] },
    });
    expect(line('error')).not.toBeNull();

    await user.click(screen.getByRole('button', { name: '生成默认封面' }));

    expect(onImageSelected).toHaveBeenCalledExactlyOnceWith(makeDefaultCover('kindle', '电子产品'));
    expect(decodeURIComponent(onImageSelected.mock.calls[0][0])).toContain('hsl(282 75% 55%)');
    expect(line('error')).toBeNull();
  });

  it('removes the cover and clears the lines', async () => {
    const { line, onImageSelected } = renderPicker({ value: 'data:x', itemName: '' });
    await user.click(screen.getByRole('button', { name: '生成默认封面' }));
    await user.click(screen.getByRole('button', { name: '清除图片' }));
    expect(onImageSelected).toHaveBeenCalledExactlyOnceWith('');
    expect(line('error')).toBeNull();
  });
});
