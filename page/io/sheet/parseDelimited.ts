// The records of delimited text, blank lines included so that each record keeps its place.
// Quoted fields may hold delimiters, line breaks and doubled quotes. The delimiter is whichever of
// comma, semicolon and tab splits the first records most evenly (comma when none does); blank
// lines are left out of that count, or a file's final line break would tip it.
export async function parseDelimited(text: string): Promise<string[][]> {
  const { default: Papa } = await import('papaparse');
  const { delimiter } = Papa.parse(text, {
    delimitersToGuess: [',', ';', '\t'],
    skipEmptyLines: 'greedy',
    preview: 1,
  }).meta;
  return Papa.parse<string[]>(text, { delimiter, skipEmptyLines: false }).data;
}
