// The files the spreadsheet assistant reads, by name: what its file chooser offers and what a drop
// on the window opens it with.
export const sheetFileExtensions = ['.csv', '.tsv', '.txt', '.xlsx'] as const;

export const sheetFileAccept = sheetFileExtensions.join(',');

export function isSheetFileName(name: string): boolean {
  const lower = name.toLowerCase();
  return sheetFileExtensions.some((extension) => lower.endsWith(extension));
}
