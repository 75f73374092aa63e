const fullWidthForms = /[\uFF01-\uFF5E]/g;
const fullWidthOffset = 0xfee0;

// Full-width letters, digits and signs as their half-width forms; everything else as it is.
export function halfWidth(text: string): string {
  return text.replace(fullWidthForms, (found) =>
    String.fromCharCode(found.charCodeAt(0) - fullWidthOffset),
  );
}
