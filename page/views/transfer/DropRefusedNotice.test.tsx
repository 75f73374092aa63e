import { act, cleanup, render } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { DropRefusedNotice, dropRefusedNoticeMs } from './DropRefusedNotice';
import { dropRefusedTexts } from './dropRefusedTexts';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const shown = () => document.querySelector('.drop-refused-notice[role="status"]')?.textContent;

it('says why after each refusal, for its full time, then goes', () => {
  vi.useFakeTimers();
  const { rerender } = render(<DropRefusedNotice refusals={0} language="zh" />);
  expect(shown()).toBeUndefined();

  rerender(<DropRefusedNotice refusals={1} language="zh" />);
  expect(shown()).toBe(dropRefusedTexts.zh.refused);
  act(() => vi.advanceTimersByTime(dropRefusedNoticeMs - 1000));
  // A second refusal shows it for its full time again.
  rerender(<DropRefusedNotice refusals={2} language="en" />);
  act(() => vi.advanceTimersByTime(dropRefusedNoticeMs - 1));
  expect(shown()).toBe(dropRefusedTexts.en.refused);
  act(() => vi.advanceTimersByTime(1));
  expect(shown()).toBeUndefined();
});
