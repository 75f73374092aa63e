import { storedCost, type StorageUsage } from '../store';

// Less than this share of the limit left after a save is too little to go on adding items.
const tightShare = 0.05;

export interface CoverRoom {
  // What would be left after saving the cover in place of the one stored; below 0 it does not fit.
  left: number;
  limit: number;
  tight: boolean;
}

export function roomAfterCover(usage: StorageUsage, cover: string, replaced: string): CoverRoom {
  const left = usage.limit - usage.used - storedCost(usage, cover) + storedCost(usage, replaced);
  return { left, limit: usage.limit, tight: left < usage.limit * tightShare };
}
