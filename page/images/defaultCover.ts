const svgPrefix = 'data:image/svg+xml;charset=utf-8,';
const labelUnits = 10;
const fontFamily = 'Segoe UI, Arial, sans-serif';

export function escapeXml(text: string): string {
  return text
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;')
    .replace(/'/g, '&apos;');
}

function initialOf(name: string): string {
  const first = name.trim().codePointAt(0);
  return first === undefined ? '?' : String.fromCodePoint(first).toUpperCase();
}

function labelOf(type: string): string {
  const cut = type.trim().slice(0, labelUnits);
  const last = cut.charCodeAt(cut.length - 1);
  return last >= 0xd800 && last <= 0xdbff ? cut.slice(0, -1) : cut;
}

// Lone surrogates have no UTF-8 form and would make encodeURIComponent throw.
function wellFormed(text: string): string {
  return text.replace(
    /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g,
    '\uFFFD',
  );
}

export function makeDefaultCover(name: string, type?: string): string {
  const initial = escapeXml(initialOf(name));
  const label = escapeXml(labelOf(type ?? ''));
  const hue = (name.length * 47) % 360;
  const secondHue = (hue + 80) % 360;
  const svg = [
    '<svg xmlns="http://www.w3.org/2000/svg" width="900" height="675" viewBox="0 0 900 675">',
    '<defs>',
    '<linearGradient id="bg" x1="0%" y1="0%" x2="100%" y2="100%">',
    `<stop offset="0%" stop-color="hsl(${hue} 75% 55%)"/>`,
    `<stop offset="100%" stop-color="hsl(${secondHue} 78% 46%)"/>`,
    '</linearGradient>',
    '</defs>',
    '<rect width="900" height="675" fill="url(#bg)"/>',
    '<circle cx="760" cy="125" r="150" fill="rgba(255,255,255,0.18)"/>',
    '<circle cx="120" cy="560" r="180" fill="rgba(0,0,0,0.12)"/>',
    `<text x="450" y="360" font-size="260" text-anchor="middle" fill="#f8fafc" font-family="${fontFamily}" font-weight="700">${initial}</text>`,
    `<text x="450" y="470" font-size="54" text-anchor="middle" fill="rgba(248,250,252,0.85)" font-family="${fontFamily}">${label}</text>`,
    '</svg>',
  ].join('');
  return svgPrefix + encodeURIComponent(wellFormed(svg));
}
