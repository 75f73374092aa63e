// What the tests of typed work kept from a dropped file and a stray Escape share: the spreadsheet
// dropped over the dialogs, and what the page says about both, as it words them.
export const droppedSheet = { name: 'list.csv', text: 'name,type\nLamp,电子产品\n' };

export const keptInputTexts = {
  zh: {
    refused: '文件未打开，以免丢失当前对话框中的内容。请关闭对话框后再拖入文件。',
    discard: '关闭并放弃刚才输入的内容？',
  },
  en: {
    refused:
      'The file was not opened, so that nothing in the open dialog is lost. Please close the dialog and drop the file again.',
    discard: 'Close and discard what you typed?',
  },
};
