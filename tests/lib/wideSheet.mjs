// A list kept with thousands of columns: a name first, a colour last, long Chinese headers
// between, a few rows. Its header row alone is some 127,000 characters.
export const wideColumns = 3000;

export const wideHeader = Array.from({ length: wideColumns }, (_, column) =>
  column === 0
    ? '名称'
    : column === wideColumns - 1
      ? '颜色'
      : `第 ${column + 1} 列：藏品附加属性的说明文字与备注，Extra field ${column + 1}`,
);

export function wideCsv(rowCount = 5) {
  const rows = Array.from({ length: rowCount }, (_, row) =>
    wideHeader.map((_, column) => (column === 0 ? `宽表物品 ${row + 1}` : `v${row + 1}-${column}`)),
  );
  return [wideHeader, ...rows].map((cells) => cells.join(',')).join('\r\n');
}
