// What a workbook part's reader does at each element. The path holds the local names (without
// prefix) of the open elements, the current one last; attribute gives a decoded attribute by its
// local name.
export interface XmlVisitor {
  open?(path: readonly string[], attribute: (name: string) => string | undefined): void;
  text?(path: readonly string[], text: string): void;
  close?(path: readonly string[]): void;
}

export type XmlWalk = (xml: string, visitor: XmlVisitor) => void;

function localName(name: string): string {
  return name.slice(name.indexOf(':') + 1);
}

function attributeValue(attributes: Record<string, string>, name: string): string | undefined {
  if (Object.hasOwn(attributes, name)) return attributes[name];
  const suffix = `:${name}`;
  for (const key in attributes) if (key.endsWith(suffix)) return attributes[key];
  return undefined;
}

// A walker over well-formed XML. It throws on malformed XML and on a document type declaration:
// workbook parts have none, and their entities could expand without bound.
export async function xmlWalker(): Promise<XmlWalk> {
  const { Parser } = await import('saxen');
  return (xml, visitor) => {
    const path: string[] = [];
    const parser = new Parser();
    parser.on('openTag', (name, attributes, decode) => {
      path.push(localName(name));
      visitor.open?.(path, (attributeName) => {
        const value = attributeValue(attributes() || {}, attributeName);
        return value === undefined ? undefined : decode(value);
      });
    });
    parser.on('closeTag', () => {
      visitor.close?.(path);
      path.pop();
    });
    parser.on('text', (text, decode) => visitor.text?.(path, decode(text)));
    parser.on('cdata', (text) => visitor.text?.(path, text));
    parser.on('attention', () => {
      throw new Error('XML with a document type');
    });
    const error = parser.parse(xml);
    if (error) throw error;
    if (path.length > 0) throw new Error('XML cut short');
  };
}
