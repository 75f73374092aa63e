// Workbook text writes a character that XML cannot hold as _xHHHH_ (its UTF-16 code in hex), and
// an underscore that would start such a mark as _x005F_.
const escaped = /_x([0-9A-Fa-f]{4})_/g;

export function unescapeOoxmlText(text: string): string {
  return text.includes('_x')
    ? text.replace(escaped, (_, code: string) => String.fromCharCode(parseInt(code, 16)))
    : text;
}

// The XML specials, a carriage return (a parser reads a bare one as a line feed), an underscore
// that starts a mark, and characters XML cannot hold.
const needsEscape = /[&<>\r]|_(?=x[0-9A-Fa-f]{4}_)|[^\t\n\x20-\ufffd]/g;
// Most text needs none of it, and a test is far cheaper than a replace.
const mayNeedEscape = /[&<>\r_]|[^\t\n\x20-\ufffd]/;
const entities: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '\r': '&#13;' };

function escapeOne(char: string): string {
  const code = char.charCodeAt(0).toString(16).toUpperCase().padStart(4, '0');
  return entities[char] ?? `_x${code}_`;
}

// Escapes text for a workbook's text element.
export function escapeOoxmlText(text: string): string {
  return mayNeedEscape.test(text) ? text.replace(needsEscape, escapeOne) : text;
}
