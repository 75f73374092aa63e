// The records of the stored library. Items that arrive through a restore are stored as they came,
// so every member of an item may be absent and readers must not assume otherwise.

export interface TagRef {
  _id?: number | null;
  name: string;
}

export interface ProgressEntry {
  timestamp: string;
  progress: number;
  notes: string;
}

export interface Item {
  _id?: number;
  name?: string;
  type?: string;
  brand?: string;
  author?: string;
  manufacturer?: string;
  image?: string;
  purchaseDate?: string | null;
  price?: number;
  notes?: string;
  status?: string;
  progress?: number;
  tags?: TagRef[];
  progressHistory?: ProgressEntry[];
  createdAt?: string;
  updatedAt?: string;
}

export interface Tag {
  _id: number;
  name: string;
  parent: number | null;
  createdAt: string;
  updatedAt: string;
}

export interface LibraryDocument {
  counters: { item: number; tag: number };
  items: Item[];
  tags: Tag[];
  types: string[];
  meta: { defaultsSeeded: unknown };
  [member: string]: unknown;
}

export const defaultTypes: readonly string[] = ['书籍', '电子产品', '衣物', '收藏品', '其他'];

export const fallbackType = '其他';
