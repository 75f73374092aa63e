// Fixed texts, kept word for word; the picker's new texts go in coverRoomTexts.ts.
import type { Language } from '../shared/language';

export interface CoverPickerTexts {
  empty: string;
  clear: string;
  choose: string;
  generating: string;
  generateDefault: string;
  invalidType: string;
  inputTooLarge: string;
  compressFailed: string;
  compressTooLarge: string;
  needName: string;
  sizeLimitTip: string;
  compressedTo: string;
}

export const coverPickerTexts: Record<Language, CoverPickerTexts> = {
  zh: {
    empty: '暂无图片',
    clear: '清除图片',
    choose: '选择图片',
    generating: '处理中...',
    generateDefault: '生成默认封面',
    invalidType: '仅支持图片文件。',
    inputTooLarge: '原图过大，请选择 20MB 以内图片。',
    compressFailed: '图片压缩失败，请重试。',
    compressTooLarge: '压缩后仍超过 1MB，请选择更小图片。',
    needName: '请先填写物品名称。',
    sizeLimitTip: '上传时将自动压缩到 1MB 以内',
    compressedTo: '压缩后大小：{size}',
  },
  en: {
    empty: 'No image',
    clear: 'Remove',
    choose: 'Choose Image',
    generating: 'Processing...',
    generateDefault: 'Generate Cover',
    invalidType: 'Only image files are supported.',
    inputTooLarge: 'Image is too large. Please choose one under 20MB.',
    compressFailed: 'Image compression failed. Please retry.',
    compressTooLarge: 'Image is still larger than 1MB after compression.',
    needName: 'Please enter item name first.',
    sizeLimitTip: 'Upload will be auto-compressed to within 1MB',
    compressedTo: 'Compressed size: {size}',
  },
};
