// Exporters keep a value as text with ="…" (so a spreadsheet keeps its leading zeros) and put a '
// before text that a spreadsheet would run as a formula. Neither mark belongs to the value.
const textFormula = /^="((?:[^"]|"")*)"$/s;
const markedFormula = /^'[=+\-@]/;

export function unescapeSheetText(text: string): string {
  const first = text[0];
  if (first !== '=' && first !== "'") return text;
  const formula = textFormula.exec(text);
  if (formula) return formula[1].replaceAll('""', '"');
  return markedFormula.test(text) ? text.slice(1) : text;
}
