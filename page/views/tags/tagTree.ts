import type { Tag } from '../../store';

export interface TagNode extends Tag {
  children: TagNode[];
}

// The ids of the tags the current branch is inside: a restored document with repeated ids could
// otherwise make a tag its own descendant and the tree would never end.
function branch(tags: readonly Tag[], parent: number | null, inside: ReadonlySet<number>) {
  const nodes: TagNode[] = [];
  for (const tag of tags) {
    if (tag.parent !== parent || inside.has(tag._id)) continue;
    const children = branch(tags, tag._id, new Set(inside).add(tag._id));
    nodes.push({ ...tag, children });
  }
  return nodes;
}

export function buildTagTree(tags: readonly Tag[], parent: number | null = null): TagNode[] {
  return branch(tags, parent, new Set());
}
