// What a workbook part's reader does at each element. The path holds the local names (without
// prefix) of the open elements, the current one last; attribute gives a decoded attribute by its
// name as written.
export interface XmlVisitor {
  open?(path: readonly string[], attribute: (name: string) => string | undefined): void;
  text?(path: readonly string[], text: string): void;
  close?(path: readonly string[]): void;
}

export type XmlWalk = (xml: string, visitor: XmlVisitor) => void;

function localName(name: string): string {
  return name.slice(name.indexOf(':') + 1);
}

// A walker over well-formed XML. It throws on malformed XML and on a document type declaration:
// workbook parts have none, and their entities could expand without bound.
export async function xmlWalker(): Promise<XmlWalk> {
  const { Parser } = await import('saxen');
  return (xml, visitor) => {
    const path: string[] = [];
    const parser = new Parser();
    // One getter serves every element: it reads the attributes of the element being opened.
    let attributes: () => Record<string, string> | false = () => false;
    let decode = (text: string) => text;
    const attribute = (name: string) => {
      const value = (attributes() || {})[name];
      return value === undefined ? undefined : decode(value);
    };
    parser.on('openTag', (name, elementAttributes, elementDecode) => {
      path.push(localName(name));
      attributes = elementAttributes;
      decode = elementDecode;
      visitor.open?.(path, attribute);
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
