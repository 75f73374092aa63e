// A size in bytes as the interface writes it: whole bytes, then kilobytes with one decimal, then
// megabytes with two.
export function formatByteSize(bytes: number): string {
  // Quotients by powers of two are exact, so toFixed rounds true halves up.
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / (1024 * 1024)).toFixed(2)} MB`;
}
