// Data full of markup and script, for the tests that check none of it ever runs: a backup to
// restore and a CSV file to import, both pointing at a loopback server standing in for the wider
// network, and a page function that finds whatever the data could have smuggled in.
import { builtInTypes } from './library.mjs';

// A payload that runs leaves its name in the top window. It holds no comma or bar, so that it
// survives as one CSV cell and one tag of a CSV tag list.
export const mark = (where) => `top.hostileMarks = (top.hostileMarks ?? []).concat('${where}')`;

const svgWithScripts = (where) =>
  `<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" onload="${mark(`${where}-onload`)}">` +
  `<script>${mark(`${where}-script`)}</script><rect width="40" height="40" fill="#c00"/></svg>`;
const svgBase64 = (where) =>
  `data:image/svg+xml;base64,${Buffer.from(svgWithScripts(where)).toString('base64')}`;
const at = (day) => `2024-05-${String(day).padStart(2, '0')}T08:00:00.000Z`;

export const tagNames = [
  `<img src=x onerror="${mark('tag-img')}">`,
  `<script>${mark('tag-script')}</script>`,
  `javascript:${mark('tag-js')}`,
];
export const hostileType = `<img src=x onerror="${mark('type')}">`;
export const historyNotes = [
  `<img src=x onerror="${mark('history-img')}">`,
  `<script>${mark('history-script')}</script>`,
];
export const notes = `<script>${mark('notes')}</script>`;

// `base` is the loopback server's address; two covers point at it, and so does markup.
export function hostileContent(base) {
  const restoredItems = [
    {
      name: `<img src="${base}/name.png" onerror="${mark('name-img')}">`,
      image: `javascript:${mark('image-js')}`,
    },
    { name: `<script>${mark('name-script')}</script>`, image: `${base}/cover.png` },
    { name: `"><svg onload="${mark('name-svg')}">`, image: svgBase64('image-svg') },
    {
      name: `<a href="javascript:${mark('name-link')}">open</a>`,
      image: `data:image/svg+xml,${encodeURIComponent(svgWithScripts('image-svg-text'))}`,
    },
    {
      name: `<iframe srcdoc="<script>${mark('name-frame')}</script>"></iframe>`,
      image: `x" onerror="${mark('image-quote')}`,
    },
  ];
  const csvRows = [
    {
      name: `<img src="${base}/csv-name.png" onerror="${mark('csv-name')}">`,
      notes: `<script>${mark('csv-notes')}</script>`,
      tags: `<b onclick="${mark('csv-tag')}">b</b>|<script>${mark('csv-tag-script')}</script>`,
      image: `${base}/csv-cover.png`,
    },
    {
      name: `<svg><script>${mark('csv-svg')}</script></svg>`,
      notes: '',
      tags: '',
      image: svgBase64('csv-image'),
    },
  ];
  const backup = {
    counters: { item: 5, tag: 3 },
    items: restoredItems.map(({ name, image }, index) => ({
      _id: index + 1,
      name,
      type: index === 0 ? hostileType : '其他',
      image,
      brand: `<b onmouseover="${mark(`brand-${index}`)}">b</b>`,
      status: `<iframe src="javascript:${mark(`status-${index}`)}"></iframe>`,
      notes,
      tags: [{ _id: 1, name: tagNames[0] }],
      progress: 40,
      progressHistory: historyNotes.map((text, entry) => ({
        timestamp: at(10 + entry),
        progress: 20 * (entry + 1),
        notes: text,
      })),
      createdAt: at(index + 1),
      updatedAt: at(index + 1),
    })),
    tags: tagNames.map((name, index) => ({
      _id: index + 1,
      name,
      parent: index === 1 ? 1 : null,
      createdAt: at(1),
      updatedAt: at(1),
    })),
    types: [...builtInTypes, hostileType],
    meta: { defaultsSeeded: true },
  };
  const cell = (text) => `"${text.replaceAll('"', '""')}"`;
  const csvText = [
    'name,notes,tags,image',
    ...csvRows.map((row) => [row.name, row.notes, row.tags, row.image].map(cell).join(',')),
  ].join('\n');
  return { restoredItems, csvRows, backup, csvText };
}

// A page function: the marks of payloads that ran, the event handler attributes in the document and
// the embedded documents and inline scripts in it.
export function pageTraces() {
  return {
    marks: window.hostileMarks ?? null,
    handlers: [...document.querySelectorAll('*')].flatMap((element) =>
      [...element.attributes]
        .filter((attribute) => attribute.name.startsWith('on'))
        .map((attribute) => `${element.localName} ${attribute.name}`),
    ),
    embedded: document.querySelectorAll('iframe, object, embed, script:not([src])').length,
  };
}
