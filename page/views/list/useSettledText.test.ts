import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { searchQuietMs, useSettledText } from './useSettledText';

describe('useSettledText', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('follows a burst of keys once, after the field has rested', () => {
    const seen: string[] = [];
    const { rerender } = renderHook(
      ({ text }) => {
        const settled = useSettledText(text);
        seen.push(settled);
        return settled;
      },
      { initialProps: { text: '' } },
    );
    for (const text of ['d', 'du', 'dun', 'dune']) {
      rerender({ text });
      act(() => vi.advanceTimersByTime(searchQuietMs - 30));
    }
    expect(new Set(seen)).toEqual(new Set(['']));
    act(() => vi.advanceTimersByTime(30));
    expect(seen.at(-1)).toBe('dune');
    expect(new Set(seen)).toEqual(new Set(['', 'dune']));
  });

  it('with no quiet time follows each change in the same render, and a later rest starts there', () => {
    const seen: string[] = [];
    const { rerender, result } = renderHook(
      ({ text, quietMs }) => {
        const settled = useSettledText(text, quietMs);
        seen.push(settled);
        return settled;
      },
      { initialProps: { text: '', quietMs: 0 } },
    );
    for (const text of ['d', 'du', 'dun']) {
      rerender({ text, quietMs: 0 });
      expect(result.current).toBe(text);
    }
    expect(vi.getTimerCount()).toBe(0);
    expect(seen.filter((settled) => settled === '')).toHaveLength(1);

    rerender({ text: 'dun', quietMs: searchQuietMs });
    expect(result.current).toBe('dun');
    rerender({ text: 'dune', quietMs: searchQuietMs });
    expect(result.current).toBe('dun');
    act(() => vi.advanceTimersByTime(searchQuietMs));
    expect(result.current).toBe('dune');
  });
});
