// Fills every "{name}" placeholder with its value, names taken in the order given.
export function formatTemplate(text: string, values: Record<string, unknown>): string {
  let result = text;
  for (const [name, value] of Object.entries(values)) {
    result = result.split(`{${name}}`).join(String(value));
  }
  return result;
}
