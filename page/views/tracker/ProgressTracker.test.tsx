import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Item } from '../../store/libraryDocument';
import {
  ProgressTracker,
  type ProgressActions,
  type ProgressTrackerProps,
} from './ProgressTracker';

const mockedUpdate = vi.fn<ProgressActions['updateItem']>();
const actions: ProgressActions = { updateItem: mockedUpdate };

const kindle: Item = {
  _id: 7,
  name: 'Kindle',
  progress: 42.7,
  progressHistory: [
    { timestamp: '2026-02-01T08:00:00.000Z', progress: 10, notes: 'started' },
    { timestamp: '2026-02-03T08:00:00.000Z', progress: 42.7, notes: '' },
  ],
};

function renderTracker(props: Partial<ProgressTrackerProps> = {}) {
  const all: ProgressTrackerProps = {
    actions,
    isOpen: true,
    onClose: vi.fn(),
    item: kindle,
    onItemUpdated: vi.fn(),
    language: 'en',
    ...props,
  };
  return { ...render(<ProgressTracker {...all} />), props: all };
}

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

const numberField = () => screen.getByRole<HTMLInputElement>('spinbutton');
const slider = () => screen.getByRole<HTMLInputElement>('slider');
const noteField = () => screen.getByRole<HTMLTextAreaElement>('textbox');

beforeEach(() => {
  mockedUpdate.mockReset();
});

afterEach(cleanup);

describe('ProgressTracker', () => {
  it('draws nothing while closed or without an item', () => {
    const { container, rerender } = renderTracker({ isOpen: false });
    expect(container.innerHTML).toBe('');
    rerender(<ProgressTracker actions={actions} isOpen onClose={vi.fn()} item={null} />);
    expect(container.innerHTML).toBe('');
  });

  it('opens on the whole percentage with the heading, history and chart', () => {
    const { container } = renderTracker();
    expect(screen.getByRole('heading', { level: 2 })?.textContent).toBe(
      'Kindle · Progress Tracker',
    );
    expect(numberField().value).toBe('42');
    expect(slider().value).toBe('42');
    expect(container.querySelector<HTMLElement>('.progress-fill-lg')?.style.width).toBe('42%');
    const entries = container.querySelectorAll('.progress-history-item');
    expect([...entries].map((entry) => entry.querySelector('strong')?.textContent)).toEqual([
      '42%',
      '10%',
    ]);
    expect(entries[1].querySelector('p')?.textContent).toBe('started');
    expect(entries[0].querySelector('p')).toBeNull();
    expect(container.querySelector('.progress-chart polyline')?.getAttribute('points')).toBe(
      '20,174 780,122.8',
    );
    expect(container.querySelector('.progress-chart polygon')?.getAttribute('points')).toBe(
      '20,190 20,174 780,122.8 780,190',
    );
  });

  it('shows the empty texts in Chinese, falling back to English otherwise', () => {
    const one = { ...kindle, progressHistory: [kindle.progressHistory![0]] };
    const { rerender } = renderTracker({
      item: { ...kindle, progressHistory: undefined },
      language: 'zh',
    });
    screen.getByText('暂无进度历史');
    screen.getByText('数据不足，无法生成图表');
    rerender(
      <ProgressTracker
        actions={actions}
        isOpen
        onClose={vi.fn()}
        item={one}
        language={'fr' as never}
      />,
    );
    screen.getByText('Not enough data for chart');
    expect(screen.getAllByRole('listitem')).toHaveLength(1);
  });

  it('keeps the slider and the number field in step', async () => {
    const user = userEvent.setup();
    renderTracker();
    await user.clear(numberField());
    expect(numberField().value).toBe('0');
    await user.type(numberField(), '150');
    expect(numberField().value).toBe('100');
    expect(slider().value).toBe('100');
    fireEvent.change(slider(), { target: { value: '63' } });
    expect(numberField().value).toBe('63');
  });

  it('records the value with the note and hands the stored item back', async () => {
    const user = userEvent.setup();
    const pending = deferred<Item>();
    mockedUpdate.mockReturnValue(pending.promise);
    const { props } = renderTracker();
    fireEvent.change(slider(), { target: { value: '60' } });
    await user.type(noteField(), ' chapter 9 ');
    await user.click(screen.getByRole('button', { name: 'Update Progress' }));

    expect(mockedUpdate).toHaveBeenCalledWith(7, { progress: 60, progressNote: ' chapter 9 ' });
    expect(screen.getByRole<HTMLButtonElement>('button', { name: 'Updating...' }).disabled).toBe(
      true,
    );

    const stored: Item = {
      ...kindle,
      progress: 60,
      progressHistory: [
        ...kindle.progressHistory!,
        { timestamp: '2026-02-05T08:00:00.000Z', progress: 60, notes: 'chapter 9' },
      ],
    };
    await act(async () => pending.resolve(stored));

    expect(props.onItemUpdated).toHaveBeenCalledWith(stored);
    expect(noteField().value).toBe('');
    expect(
      screen.getByRole<HTMLButtonElement>('button', { name: 'Update Progress' }).disabled,
    ).toBe(false);
    expect(screen.getAllByRole('listitem')[0]?.textContent).toMatch(/60%chapter 9$/);
  });

  // A storage failure is a DOMException, which need not come from this realm's Error.
  it.each([
    [new Error('Item not found'), 'Item not found'],
    [new Error(''), 'Failed to update progress'],
    [
      { name: 'QuotaExceededError', message: 'The quota has been exceeded.' },
      'The quota has been exceeded.',
    ],
    [undefined, 'Failed to update progress'],
  ])('shows the failure %j as %j and keeps what was typed', async (failure, shown) => {
    const user = userEvent.setup();
    mockedUpdate.mockRejectedValue(failure);
    const { container } = renderTracker();
    fireEvent.change(slider(), { target: { value: '70' } });
    await user.type(noteField(), 'note');
    await user.click(screen.getByRole('button', { name: 'Update Progress' }));

    expect(container.querySelector('.progress-error')?.textContent).toBe(shown);
    expect(numberField().value).toBe('70');
    expect(noteField().value).toBe('note');
    expect(container.querySelectorAll('.progress-history-item')).toHaveLength(2);
  });

  it('restarts its fields from a new record but keeps the error line', async () => {
    const user = userEvent.setup();
    mockedUpdate.mockRejectedValue(new Error('Disk full'));
    const { rerender, container } = renderTracker();
    await user.type(noteField(), 'typed');
    await user.click(screen.getByRole('button', { name: 'Update Progress' }));
    rerender(
      <ProgressTracker
        actions={actions}
        isOpen
        onClose={vi.fn()}
        item={{ ...kindle, progress: 80, progressHistory: [] }}
        language="en"
      />,
    );
    expect(numberField().value).toBe('80');
    expect(noteField().value).toBe('');
    screen.getByText('No history');
    expect(container.querySelector('.progress-error')?.textContent).toBe('Disk full');
  });

  it('closes on a press and click on the overlay or the close button only', async () => {
    const user = userEvent.setup();
    const { props } = renderTracker();
    const overlay = screen.getByRole('dialog');
    await user.click(within(overlay).getByRole('heading', { level: 2 }));
    fireEvent.mouseDown(noteField());
    fireEvent.click(overlay);
    expect(props.onClose).not.toHaveBeenCalled();
    await user.click(overlay);
    await user.click(screen.getByRole('button', { name: 'Close' }));
    expect(props.onClose).toHaveBeenCalledTimes(2);
    expect(mockedUpdate).not.toHaveBeenCalled();
  });

  describe('pace line', () => {
    const now = Date.parse('2026-02-01T12:00:00.000Z');
    const daysAgo = (days: number) => new Date(now - days * 86_400_000).toISOString();
    const reading: Item = {
      _id: 9,
      name: 'Dune',
      progress: 20,
      progressHistory: [
        { timestamp: daysAgo(10), progress: 0, notes: '' },
        { timestamp: daysAgo(0), progress: 20, notes: '' },
      ],
    };

    beforeEach(() => {
      vi.useFakeTimers({ toFake: ['Date'] });
      vi.setSystemTime(now);
    });
    afterEach(() => vi.useRealTimers());

    const paceLines = (container: HTMLElement) =>
      [...container.querySelectorAll('.progress-chart ~ .progress-pace p')].map(
        (line) => line.textContent,
      );

    it.each([
      ['zh' as const, ['近 30 天速度：每天 +2 个百分点', '按当前速度，预计 2026/3/13 完成']],
      [
        'en' as const,
        ['Pace over the last 30 days: +2 points a day', 'At this pace: done by 3/13/2026'],
      ],
    ])('in %s stands under the chart and follows a recorded value', async (language, lines) => {
      const user = userEvent.setup();
      const { container } = renderTracker({ item: reading, language });
      expect(paceLines(container)).toEqual(lines);

      mockedUpdate.mockResolvedValue({
        ...reading,
        progress: 40,
        progressHistory: [
          ...reading.progressHistory!,
          { timestamp: daysAgo(0), progress: 40, notes: '' },
        ],
      });
      fireEvent.change(slider(), { target: { value: '40' } });
      await user.click(
        screen.getByRole('button', { name: language === 'zh' ? '更新进度' : 'Update Progress' }),
      );
      expect(paceLines(container)[0]).toMatch(/\+4 /);
      expect(paceLines(container)[1]).toContain(language === 'zh' ? '2026/2/16' : '2/16/2026');
    });

    // The trend card's empty block already says there is too little; an unreadable entry still
    // draws the chart, and the pace has nothing to say of it either.
    it.each([
      ['zh' as const, [], '数据不足，无法生成图表'],
      ['en' as const, [reading.progressHistory![0]], 'Not enough data for chart'],
      [
        'zh' as const,
        [{ timestamp: 'yesterday', progress: 5, notes: '' }, reading.progressHistory![1]],
        null,
      ],
    ])(
      'in %s leaves the pace out with fewer than two usable entries',
      (language, progressHistory, noChart) => {
        const { container } = renderTracker({ item: { ...reading, progressHistory }, language });
        const card = container.querySelector('.progress-card:last-child')!;
        expect(card.querySelector('.progress-pace')).toBeNull();
        expect(card.querySelector('.progress-empty')?.textContent ?? null).toBe(noChart);
        expect(card.querySelector('.progress-chart') === null).toBe(noChart !== null);
      },
    );

    it.each([
      [
        'zh' as const,
        [
          { timestamp: daysAgo(50), progress: 5, notes: '' },
          { timestamp: daysAgo(45), progress: 9, notes: '' },
        ],
        '停滞 45 天',
      ],
      [
        'en' as const,
        [
          { timestamp: daysAgo(50), progress: 5, notes: '' },
          { timestamp: daysAgo(45), progress: 9, notes: '' },
        ],
        'No progress for 45 days',
      ],
    ])('in %s says so when it cannot project', (language, progressHistory, line) => {
      const { container } = renderTracker({ item: { ...reading, progressHistory }, language });
      expect(container.querySelector('.progress-card:last-child .progress-pace')?.textContent).toBe(
        line,
      );
    });
  });
});
