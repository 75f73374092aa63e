// Workbooks store a date as a serial day number. In the usual 1900 system day 1 is 1 January 1900
// and the count includes a 29 February 1900 that never was, so from 1 March 1900 on day 0 falls on
// 30 December 1899; the 1904 system counts from 1 January 1904.
const dayMs = 86_400_000;
const epoch1900 = Date.UTC(1899, 11, 30);
const epochBeforeMarch1900 = Date.UTC(1899, 11, 31);
const epoch1904 = Date.UTC(1904, 0, 1);
const firstTrueSerial = 61;
// 31 December 9999, the last day a workbook shows.
const lastSerial1900 = 2_958_465;

// The day a serial number shows, at 00:00 UTC, or undefined for a number no date shows.
export function serialDay(serial: number, system1904: boolean): Date | undefined {
  const day = Math.floor(serial);
  if (system1904) {
    return day < 0 || day > lastSerial1900 - 1462 ? undefined : new Date(epoch1904 + day * dayMs);
  }
  if (day < 1 || day > lastSerial1900) return undefined;
  return new Date((day < firstTrueSerial ? epochBeforeMarch1900 : epoch1900) + day * dayMs);
}

// The 1900-system serial number of a date's UTC day, or undefined before 1 March 1900 (where the
// system's count is wrong) or after 9999.
export function daySerial(date: Date): number | undefined {
  const serial = Math.floor((date.getTime() - epoch1900) / dayMs);
  return serial >= firstTrueSerial && serial <= lastSerial1900 ? serial : undefined;
}
