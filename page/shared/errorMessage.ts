// Failures are shown word for word. Storage errors are DOMExceptions, which need not derive from
// this realm's Error, so any object with a text message counts.
export function errorMessage(error: unknown): string {
  if (typeof error === 'object' && error !== null && 'message' in error) {
    const { message } = error;
    if (typeof message === 'string') return message;
  }
  return String(error);
}
