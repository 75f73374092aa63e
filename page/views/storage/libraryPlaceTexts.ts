import type { Language } from '../../shared/language';

const zh = {
  moveToFile: '移到文件',
  moveToFileExplains:
    '把资料库移到电脑上的一个文件中，不再受网页存储 5 MB 的限制，封面和物品可以更多：{path}',
  moveToWeb: '移回网页存储',
  inFile: '资料库保存在文件中：{path}',
  moving: '正在移动资料库…',
  movedToFile: '资料库已移到文件中。',
  movedToWeb: '资料库已移回网页存储。',
  tooLargeForWeb: '资料库太大，移回网页存储后剩余空间将不足一成：需要 {needed}，可用 {available}。',
  moveFailed: '未能移动，资料库保持原样：{message}',
  meterText: '资料库文件 {used}，磁盘剩余 {free}',
  diskLow: '磁盘剩余空间不足资料库大小的十倍。',
};

export type LibraryPlaceTexts = Record<keyof typeof zh, string>;

const en: LibraryPlaceTexts = {
  moveToFile: 'Move to a file',
  moveToFileExplains:
    'Moves the library into a file on this computer, free of the 5 MB web-storage limit, so it can hold more covers and items: {path}',
  moveToWeb: 'Move back to web storage',
  inFile: 'The library is kept in a file: {path}',
  moving: 'Moving the library…',
  movedToFile: 'The library is now kept in a file.',
  movedToWeb: 'The library is now kept in web storage.',
  tooLargeForWeb:
    'The library is too large: web storage would be left with under a tenth free. It needs {needed}, {available} is available.',
  moveFailed: 'Could not move; the library is as it was: {message}',
  meterText: 'Library file {used}, {free} free on disk',
  diskLow: 'The disk has less than ten times the library’s size free.',
};

export const libraryPlaceTexts: Record<Language, LibraryPlaceTexts> = { zh, en };
