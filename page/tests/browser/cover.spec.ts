import { expect, test, type Locator, type Page } from '@playwright/test';
import { libraryKey } from '../../../tests/lib/library.mjs';

const jpegPrefix = 'data:image/jpeg;base64,';

declare global {
  interface Window {
    objectUrlCount: number;
  }
}

test.beforeEach(async ({ page }) => {
  // Every compression starts by handing the file to the picture loader through an object URL.
  await page.addInitScript(() => {
    const create = URL.createObjectURL.bind(URL);
    window.objectUrlCount = 0;
    URL.createObjectURL = (source) => {
      window.objectUrlCount += 1;
      return create(source);
    };
  });
  await page.goto('/');
  await page.getByRole('button', { name: '新增物品' }).click();
});

function picker(page: Page): Locator {
  return page.locator('.image-upload-root');
}

function objectUrlCount(page: Page): Promise<number> {
  return page.evaluate(() => window.objectUrlCount);
}

type PictureKind = 'photo' | 'halfClear' | 'bytes';

// Makes the file in the page and hands it to the chooser as a user's choice would.
async function choose(
  page: Page,
  file: {
    name: string;
    type: string;
    kind: PictureKind;
    width?: number;
    height?: number;
    size?: number;
  },
) {
  const chooser = picker(page).locator('input[type=file]');
  await chooser.evaluate(
    async (input: HTMLInputElement, { name, type, kind, width = 0, height = 0, size = 0 }) => {
      let bytes: Blob = new Blob([new Uint8Array(size).fill(0x5a)]);
      if (kind !== 'bytes') {
        const canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        const context = canvas.getContext('2d')!;
        if (kind === 'photo') {
          const sky = context.createLinearGradient(0, 0, width, height);
          sky.addColorStop(0, '#1e3a8a');
          sky.addColorStop(0.5, '#f59e0b');
          sky.addColorStop(1, '#065f46');
          context.fillStyle = sky;
          context.fillRect(0, 0, width, height);
          for (let i = 0; i < 40; i += 1) {
            context.fillStyle = `hsl(${i * 37} 60% ${30 + (i % 5) * 10}%)`;
            context.beginPath();
            context.arc((i * 997) % width, (i * 613) % height, 60 + i * 9, 0, 2 * Math.PI);
            context.fill();
          }
        } else {
          context.fillStyle = '#ff0000';
          context.fillRect(width / 2, 0, width / 2, height);
        }
        bytes = await new Promise<Blob>((resolve) =>
          canvas.toBlob((png) => resolve(png!), 'image/png'),
        );
      }
      const transfer = new DataTransfer();
      transfer.items.add(new File([bytes], name, { type }));
      input.files = transfer.files;
      input.dispatchEvent(new Event('change', { bubbles: true }));
    },
    file,
  );
}

async function coverSource(page: Page): Promise<string> {
  const preview = picker(page).locator('img.image-upload-preview-img');
  await expect(preview).toBeVisible();
  return (await preview.getAttribute('src')) ?? '';
}

test('a large photo becomes a 1920 x 1440 JPEG within 1 MiB', async ({ page }) => {
  await choose(page, {
    name: 'photo.png',
    type: 'image/png',
    kind: 'photo',
    width: 4000,
    height: 3000,
  });

  await expect(picker(page).locator('.image-upload-info')).toHaveText(/^压缩后大小：[\d.]+ KB$/, {
    timeout: 20_000,
  });
  const source = await coverSource(page);
  expect(source.startsWith(jpegPrefix)).toBe(true);
  const bytes = Buffer.from(source.slice(jpegPrefix.length), 'base64');
  expect(bytes.length).toBeLessThanOrEqual(1024 * 1024);
  expect(bytes.subarray(0, 2)).toEqual(Buffer.from([0xff, 0xd8]));
  await expect(picker(page).locator('.image-upload-info')).toHaveText(
    `压缩后大小：${(bytes.length / 1024).toFixed(1)} KB`,
  );
  const size = await picker(page)
    .locator('img.image-upload-preview-img')
    .evaluate((img: HTMLImageElement) => [img.naturalWidth, img.naturalHeight]);
  expect(size).toEqual([1920, 1440]);
  await expect(picker(page).locator('input[type=file]')).toHaveValue('');
  await expect(picker(page).locator('input[type=file]')).toBeEnabled();
});

test('transparent areas of a picture come out white', async ({ page }) => {
  await choose(page, {
    name: 'half.png',
    type: 'image/png',
    kind: 'halfClear',
    width: 200,
    height: 100,
  });
  await expect(picker(page).locator('.image-upload-info')).toBeVisible();
  expect((await coverSource(page)).startsWith(jpegPrefix)).toBe(true);

  const [left, right] = await picker(page)
    .locator('img.image-upload-preview-img')
    .evaluate((img: HTMLImageElement) => {
      const canvas = document.createElement('canvas');
      canvas.width = img.naturalWidth;
      canvas.height = img.naturalHeight;
      const context = canvas.getContext('2d')!;
      context.drawImage(img, 0, 0);
      const pixel = (x: number) => Array.from(context.getImageData(x, 50, 1, 1).data);
      return [pixel(30), pixel(170)];
    });
  for (const [channel, value] of left.entries())
    expect(value, `channel ${channel}`).toBeGreaterThan(250);
  expect(right[0]).toBeGreaterThan(240);
  expect(right[1]).toBeLessThan(15);
});

test.describe('files refused or failing', () => {
  for (const [title, name, type, size, text, compressions] of [
    ['a damaged picture', 'broken.png', 'image/png', 64, '图片压缩失败，请重试。', 1],
    ['a picture of exactly 20 MiB', 'big.png', 'image/png', 20971520, '图片压缩失败，请重试。', 1],
    [
      'a picture one byte over 20 MiB',
      'big.png',
      'image/png',
      20971521,
      '原图过大，请选择 20MB 以内图片。',
      0,
    ],
    ['a text file', 'notes.txt', 'text/plain', 64, '仅支持图片文件。', 0],
  ] as const) {
    test(`${title} shows "${text}"`, async ({ page }) => {
      await choose(page, { name, type, kind: 'bytes', size });
      await expect(picker(page).locator('.image-upload-error')).toHaveText(text);
      expect(await objectUrlCount(page)).toBe(compressions);
      await expect(picker(page).locator('.image-upload-preview')).toHaveText('暂无图片');
      await expect(picker(page).locator('.image-upload-info')).toHaveCount(0);
      await expect(picker(page).locator('input[type=file]')).toHaveValue('');
    });
  }
});

test('a default cover is drawn from the name, then removed', async ({ page }) => {
  const generate = picker(page).getByRole('button', { name: '生成默认封面' });
  await generate.click();
  await expect(picker(page).locator('.image-upload-error')).toHaveText('请先填写物品名称。');

  await page.locator('.item-form-grid input[type=text]').first().fill('  kindle  ');
  await generate.click();
  await expect(picker(page).locator('.image-upload-error')).toHaveCount(0);
  const source = await coverSource(page);
  expect(source.startsWith('data:image/svg+xml;charset=utf-8,')).toBe(true);
  expect(decodeURIComponent(source)).toContain('hsl(282 75% 55%)');
  const width = await picker(page)
    .locator('img.image-upload-preview-img')
    .evaluate(async (img: HTMLImageElement) => (await img.decode(), img.naturalWidth));
  expect(width).toBe(900);

  await picker(page).getByRole('button', { name: '清除图片' }).click();
  await expect(picker(page).locator('.image-upload-preview')).toHaveText('暂无图片');
  await expect(picker(page).getByRole('button', { name: '清除图片' })).toHaveCount(0);
});

test('a saved item keeps its compressed cover', async ({ page }) => {
  await page.locator('.item-form-grid input[type=text]').first().fill('Sunset');
  await choose(page, {
    name: 'photo.png',
    type: 'image/png',
    kind: 'photo',
    width: 1200,
    height: 900,
  });
  await expect(picker(page).locator('.image-upload-info')).toBeVisible();
  const source = await coverSource(page);

  await page.getByRole('button', { name: '创建' }).click();
  await expect(page.getByRole('dialog')).toHaveCount(0);
  const stored = await page.evaluate((key) => localStorage.getItem(key) ?? '', libraryKey);
  expect(JSON.parse(stored).items[0].image).toBe(source);
  await expect(page.locator('.item-image img')).toHaveAttribute('src', source);
});
