// The web view may read the blob only after its download policy round trip, so the URL
// outlives the click by a generous margin.
const objectUrlLifetimeMs = 60_000;

// An instant as a file name may carry it: the UTC time without colons or inner full stops.
export function fileNameInstant(instant: Date): string {
  return instant.toISOString().replace(/[:.]/g, '-');
}

export function downloadBlob(blob: Blob, fileName: string): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.click();
  window.setTimeout(() => URL.revokeObjectURL(url), objectUrlLifetimeMs);
}
