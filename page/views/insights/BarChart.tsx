// Bars drawn on the tracker's trend-chart frame: an 800 × 200 view box whose plot runs from x 20
// to 780 and from y 30 (the largest value) down to y 190 (nothing).
const left = 20;
const width = 760;
const top = 30;
const bottom = 190;
const seriesColours = ['#0284c7', '#94a3b8'];

export interface BarGroup {
  key: string;
  label: string;
  // One value per series; each series is scaled to its own largest value.
  values: readonly number[];
}

export interface BarChartProps {
  groups: readonly BarGroup[];
  // States the chart's numbers for those who cannot see it.
  description: string;
}

export function BarChart({ groups, description }: BarChartProps) {
  const series = groups[0]?.values.length ?? 0;
  const largest = Array.from({ length: series }, (_, at) =>
    Math.max(0, ...groups.map((group) => group.values[at])),
  );
  const slot = width / Math.max(1, groups.length);
  const barWidth = (slot * 0.7) / Math.max(1, series);
  return (
    <svg className="insights-chart" viewBox="0 0 800 230" role="img" aria-label={description}>
      <line x1={left} x2={left + width} y1={bottom} y2={bottom} stroke="#cbd5e1" />
      {groups.map((group, index) => {
        const start = left + index * slot + slot * 0.15;
        return (
          <g key={group.key}>
            {group.values.map((value, at) => {
              const height =
                largest[at] > 0 ? (Math.max(0, value) / largest[at]) * (bottom - top) : 0;
              return (
                <rect
                  key={at}
                  x={start + at * barWidth}
                  y={bottom - height}
                  width={barWidth * 0.92}
                  height={height}
                  rx={3}
                  fill={seriesColours[at % seriesColours.length]}
                />
              );
            })}
            <text x={start + (series * barWidth) / 2} y={bottom + 26} textAnchor="middle">
              {group.label.length > 8 ? `${group.label.slice(0, 7)}…` : group.label}
            </text>
          </g>
        );
      })}
    </svg>
  );
}
