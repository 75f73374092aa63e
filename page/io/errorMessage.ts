// Failures are shown word for word; anything thrown that is not an Error is shown as its text.
export function errorMessage(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}
