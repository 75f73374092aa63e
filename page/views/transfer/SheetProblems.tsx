import type { ProblemKind, SheetProblem } from '../../io/sheet/sheetDrafts';
import { formatTemplate } from '../../shared/template';
import type { TransferTexts } from './transferTexts';

// A file of many thousand bad values would hold the page up drawing them; the first ones tell
// the story, the rest are counted.
const listedProblems = 500;

const kindTexts: Record<ProblemKind, 'badDate' | 'badPrice' | 'badProgress'> = {
  date: 'badDate',
  price: 'badPrice',
  progress: 'badProgress',
};

export interface SheetProblemsProps {
  texts: TransferTexts;
  problems: readonly SheetProblem[];
}

// The values that could not be read, each with its row as the file numbers it and its column.
export function SheetProblems({ texts, problems }: SheetProblemsProps) {
  if (problems.length === 0) return null;
  const listed = problems.slice(0, listedProblems);
  return (
    <section className="sheet-import-problem-box">
      <h5>{texts.problemsHeading}</h5>
      <ul className="sheet-import-problems">
        {listed.map((problem, index) => (
          <li key={index}>
            {formatTemplate(texts.problem, {
              row: problem.rowNumber,
              column: problem.column,
              kind: texts[kindTexts[problem.kind]],
              value: problem.value,
            })}
          </li>
        ))}
      </ul>
      {problems.length > listed.length && (
        <p>{formatTemplate(texts.moreProblems, { count: problems.length - listed.length })}</p>
      )}
    </section>
  );
}
