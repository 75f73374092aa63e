// A spreadsheet runs a cell that starts with = + - @ or a tab as a formula; the export puts a '
// before it. A value that already starts with quotes before such a sign gets one more, so that
// taking exactly one quote off gives every value back.
const formulaStart = /^'*[=+\-@\t]/;
const guarded = /^'+[=+\-@\t]/;

export function guardFormula(text: string): string {
  return formulaStart.test(text) ? `'${text}` : text;
}

export function unguardFormula(text: string): string {
  return guarded.test(text) ? text.slice(1) : text;
}
