import type { Language } from '../../shared/language';

const zh = {
  refused: '文件未打开，以免丢失当前对话框中的内容。请关闭对话框后再拖入文件。',
};

export type DropRefusedTexts = Record<keyof typeof zh, string>;

const en: DropRefusedTexts = {
  refused:
    'The file was not opened, so that nothing in the open dialog is lost. Please close the dialog and drop the file again.',
};

export const dropRefusedTexts: Record<Language, DropRefusedTexts> = { zh, en };
