import { describe, expect, it } from 'vitest';
import { escapeXml, makeDefaultCover } from './defaultCover';

const prefix = 'data:image/svg+xml;charset=utf-8,';

function svgText(url: string): string {
  expect(url.startsWith(prefix)).toBe(true);
  return decodeURIComponent(url.slice(prefix.length));
}

function parseCover(url: string) {
  const svg = new DOMParser().parseFromString(svgText(url), 'image/svg+xml').documentElement;
  const [initial, label] = Array.from(svg.querySelectorAll('text'), (t) => t.textContent);
  const stops = Array.from(svg.querySelectorAll('stop'), (s) => s.getAttribute('stop-color'));
  return { svg, initial, label, stops };
}

function attributesOf(element: Element): Record<string, string> {
  return Object.fromEntries(Array.from(element.attributes, (a) => [a.name, a.value]));
}

describe('makeDefaultCover', () => {
  it('draws the gradient, circles, initial and label in painting order', () => {
    const { svg } = parseCover(makeDefaultCover('珍藏', '书籍'));
    const font = 'Segoe UI, Arial, sans-serif';
    expect(svg.namespaceURI).toBe('http://www.w3.org/2000/svg');
    expect(
      [svg, ...svg.querySelectorAll('*')].map((e) => [
        e.tagName,
        attributesOf(e),
        e.children.length,
      ]),
    ).toEqual([
      [
        'svg',
        {
          xmlns: 'http://www.w3.org/2000/svg',
          width: '900',
          height: '675',
          viewBox: '0 0 900 675',
        },
        6,
      ],
      ['defs', {}, 1],
      ['linearGradient', { id: 'bg', x1: '0%', y1: '0%', x2: '100%', y2: '100%' }, 2],
      ['stop', { offset: '0%', 'stop-color': 'hsl(94 75% 55%)' }, 0],
      ['stop', { offset: '100%', 'stop-color': 'hsl(174 78% 46%)' }, 0],
      ['rect', { width: '900', height: '675', fill: 'url(#bg)' }, 0],
      ['circle', { cx: '760', cy: '125', r: '150', fill: 'rgba(255,255,255,0.18)' }, 0],
      ['circle', { cx: '120', cy: '560', r: '180', fill: 'rgba(0,0,0,0.12)' }, 0],
      [
        'text',
        {
          x: '450',
          y: '360',
          'font-size': '260',
          'text-anchor': 'middle',
          fill: '#f8fafc',
          'font-family': font,
          'font-weight': '700',
        },
        0,
      ],
      [
        'text',
        {
          x: '450',
          y: '470',
          'font-size': '54',
          'text-anchor': 'middle',
          fill: 'rgba(248,250,252,0.85)',
          'font-family': font,
        },
        0,
      ],
    ]);
    expect(parseCover(makeDefaultCover('珍藏', '书籍'))).toMatchObject({
      initial: '珍',
      label: '书籍',
    });
  });

  it.each([
    ['珍藏', '书籍', '珍', '书籍', 94, 174],
    ['  kindle  ', '电子产品', 'K', '电子产品', 110, 190],
    ['kindle', '', 'K', '', 282, 2],
    ['abcdefgh', '其他', 'A', '其他', 16, 96],
    ['x', '  Board games and puzzles  ', 'X', 'Board game', 47, 127],
    ['', '书籍', '?', '书籍', 0, 80],
    ['straße', '衣物', 'S', '衣物', 282, 2],
    ['ßig', '衣物', 'SS', '衣物', 141, 221],
    ['😀 smile', '收藏品', '😀', '收藏品', 376 % 360, 96],
    ['<tag>', "Rock 'n' roll", '<', "Rock 'n' r", 235, 315],
    ['a', 'abcdefghi😀x', 'A', 'abcdefghi', 47, 127],
    ['a', 'abcdefgh😀x', 'A', 'abcdefgh😀', 47, 127],
  ])('%j / %j gives initial %j, label %j, hues %i and %i', (name, type, initial, label, h, h2) => {
    expect(parseCover(makeDefaultCover(name, type))).toMatchObject({
      initial,
      label,
      stops: [`hsl(${h} 75% 55%)`, `hsl(${h2} 78% 46%)`],
    });
  });

  it('escapes the initial and the label after cutting', () => {
    const text = svgText(makeDefaultCover('<b', 'it\'s & <more> "stuff"'));
    expect(text).toContain('font-weight="700">&lt;</text>');
    expect(text).toContain('>it&apos;s &amp; &lt;mo</text>');
  });

  it('percent-encodes the SVG like a URI component, UTF-8 bytes in upper-case hex', () => {
    const url = makeDefaultCover("珍'(藏)!", '书籍');
    const body = url.slice(prefix.length);
    expect(body).toMatch(/^(?:[A-Za-z0-9\-_.!~*'()]|%[0-9A-F]{2})+$/);
    expect(body).toContain('%E7%8F%8D');
    expect(body).toContain('%3Csvg%20xmlns%3D%22http');
  });

  it('treats an absent type as empty and survives a lone surrogate', () => {
    expect(parseCover(makeDefaultCover('a')).label).toBe('');
    expect(parseCover(makeDefaultCover('\uD83Dx', 'y\uDE00')).initial).toBe('\uFFFD');
  });
});

describe('escapeXml', () => {
  it('escapes all five characters, the ampersand first', () => {
    expect(escapeXml(`&lt; <a href="x">'y'</a>`)).toBe(
      '&amp;lt; &lt;a href=&quot;x&quot;&gt;&apos;y&apos;&lt;/a&gt;',
    );
  });
});
