// How the engine that runs the page charges its web storage against the origin's quota. Both
// engines give an origin 5,242,880 of their units, keys included, with no charge per entry.
export interface StorageAccounting {
  limit: number;
  // What one stored text (a key or a value) is charged.
  cost(text: string): number;
  // What each UTF-16 unit of the text is charged: 1 or 2.
  unitCost(text: string): number;
}

const storageQuota = 5 * 1024 * 1024;

const beyondLatin1 = /[\u0100-\uffff]/;

// WebKit keeps a text of Latin-1 characters at a byte a character and any other text at two
// bytes a UTF-16 unit, and charges the bytes it keeps.
export const webKitAccounting: StorageAccounting = {
  limit: storageQuota,
  unitCost: (text) => (beyondLatin1.test(text) ? 2 : 1),
  cost: (text) => webKitAccounting.unitCost(text) * text.length,
};

// Chromium charges UTF-16 units, whatever the characters.
export const chromiumAccounting: StorageAccounting = {
  limit: storageQuota,
  unitCost: () => 1,
  cost: (text) => text.length,
};

const appScheme = 'curiotheque:';

// The desktop host serves the page from its own scheme and is always WebKit; everywhere else the
// page runs only in Chromium (the development preview and the browser tests).
export function accountingFor(protocol: string): StorageAccounting {
  return protocol === appScheme ? webKitAccounting : chromiumAccounting;
}
