// Fills every "{name}" placeholder with its value, names taken in the order given.
export function formatTemplate(text: string, values: Record<string, unknown>): string {
  let result = text;
  for (const [name, value] of Object.entries(values)) {
    result = result.split(`{${name}}`).join(String(value));
  }
  return result;
}

// Fills only the first "{name}" placeholder of each name, names taken in the order given.
export function formatTemplateOnce(
  template: string,
  values: Record<string, string | number>,
): string {
  // A replacer function keeps "$&" and similar sequences in values literal.
  return Object.entries(values).reduce(
    (text, [key, value]) => text.replace(`{${key}}`, () => String(value)),
    template,
  );
}
