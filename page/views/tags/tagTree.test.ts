import { describe, expect, it } from 'vitest';
import type { Tag } from '../../store/libraryDocument';
import { buildTagTree, type TagNode } from './tagTree';

function tag(_id: number, name: string, parent: number | null): Tag {
  return { _id, name, parent, createdAt: 't', updatedAt: 't' };
}

// Names of the tree, nested: [name, children].
type Shape = [string, Shape[]];
function shape(nodes: TagNode[]): Shape[] {
  return nodes.map((node) => [node.name, shape(node.children)]);
}

describe('buildTagTree', () => {
  it('nests children under their parent, each level in stored order', () => {
    const tags = [
      tag(1, 'media', null),
      tag(2, 'books', 1),
      tag(3, 'home', null),
      tag(4, 'novels', 2),
      tag(5, 'films', 1),
    ];
    expect(shape(buildTagTree(tags))).toEqual([
      [
        'media',
        [
          ['books', [['novels', []]]],
          ['films', []],
        ],
      ],
      ['home', []],
    ]);
    expect(shape(buildTagTree(tags, 1))).toEqual([
      ['books', [['novels', []]]],
      ['films', []],
    ]);
  });

  it('keeps every member of the tag on its node', () => {
    const [node] = buildTagTree([tag(1, 'a', null)]);
    expect(node).toEqual({ ...tag(1, 'a', null), children: [] });
  });

  it('shows no tag whose parent is missing or not stored', () => {
    const orphan = { ...tag(2, 'orphan', null), parent: undefined } as unknown as Tag;
    expect(buildTagTree([tag(1, 'child', 9), orphan])).toEqual([]);
  });

  it('never descends into a tag it is already inside when ids repeat', () => {
    const tags = [tag(2, 'top', null), tag(1, 'middle', 2), tag(2, 'again', 1)];
    expect(shape(buildTagTree(tags))).toEqual([['top', [['middle', []]]]]);
  });

  it('ends on a tag that names itself as parent', () => {
    expect(shape(buildTagTree([tag(1, 'a', null), tag(2, 'self', 2)], 2))).toEqual([['self', []]]);
  });
});
