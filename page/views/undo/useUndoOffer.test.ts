import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { type UndoOffer, useUndoOffer } from './useUndoOffer';

function offer(lifetimeMs: number): UndoOffer {
  return { kind: 'delete', describe: () => 'deleted', lifetimeMs, undo: () => Promise.resolve() };
}

describe('useUndoOffer', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('keeps each offer for its own lifetime, a replaced one included', () => {
    const { result } = renderHook(() => useUndoOffer());
    const first = offer(1000);
    const second = offer(1000);
    act(() => result.current.show(first));
    act(() => vi.advanceTimersByTime(600));
    act(() => result.current.show(second));
    act(() => vi.advanceTimersByTime(600));
    expect(result.current.state?.offer).toBe(second);
    act(() => vi.advanceTimersByTime(400));
    expect(result.current.state).toBeNull();
  });

  // The last offer's timer can fire after a new offer was set and before it was drawn.
  it('lets an expiring offer end itself only, never the one that replaced it', () => {
    const { result } = renderHook(() => useUndoOffer());
    const second = offer(1000);
    act(() => result.current.show(offer(500)));
    act(() => {
      result.current.show(second);
      vi.advanceTimersByTime(500);
    });
    expect(result.current.state?.offer).toBe(second);
  });
});
