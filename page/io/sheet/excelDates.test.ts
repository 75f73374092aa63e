import { describe, expect, it } from 'vitest';
import { daySerial, serialDay } from './excelDates';

describe('serial days', () => {
  const day = (year: number, month: number, date: number) =>
    new Date(Date.UTC(year, month - 1, date));

  it.each<[number, boolean, Date | undefined]>([
    [1, false, day(1900, 1, 1)],
    [59, false, day(1900, 2, 28)],
    [61, false, day(1900, 3, 1)],
    [45413.75, false, day(2024, 5, 1)],
    [2958465, false, day(9999, 12, 31)],
    [0, false, undefined],
    [2958466, false, undefined],
    [0, true, day(1904, 1, 1)],
    [-1, true, undefined],
  ])('serial %d (1904 system: %s) shows %s', (serial, system1904, expected) => {
    expect(serialDay(serial, system1904)).toEqual(expected);
  });

  it.each<[Date, number | undefined]>([
    [day(1900, 3, 1), 61],
    [day(2024, 5, 1), 45413],
    [new Date(Date.UTC(2024, 4, 1, 23, 59)), 45413],
    [day(1900, 2, 28), undefined],
    [day(10000, 1, 1), undefined],
  ])('%s has the serial %s', (date, serial) => {
    expect(daySerial(date)).toBe(serial);
  });
});
