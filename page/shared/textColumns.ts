// The column of a text table for an interface language. Plain script can hand a view any value as
// its language; such a value reads the column that the view names as its fallback.
export function textColumn<Language extends string, Texts>(
  table: Readonly<Record<Language, Texts>>,
  language: Language,
  fallback: Language,
): Texts {
  return Object.hasOwn(table, language) ? table[language] : table[fallback];
}
