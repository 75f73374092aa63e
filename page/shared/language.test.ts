import { describe, expect, it, vi } from 'vitest';
import { perLanguage } from './language';

describe('perLanguage', () => {
  it('makes one value per language, a failed one included, and hands the same one back', () => {
    const make = vi.fn((language: string) => (language === 'en' ? null : { language }));
    const valueFor = perLanguage(make);
    const first = valueFor('zh');
    expect(valueFor('zh')).toBe(first);
    expect(valueFor('en')).toBeNull();
    expect(valueFor('en')).toBeNull();
    expect(make.mock.calls).toEqual([['zh'], ['en']]);
  });
});
