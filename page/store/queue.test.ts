import { expect, it } from 'vitest';
import { runExclusive } from './queue';

function tick() {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

it('runs operations started together one after the other, in order', async () => {
  const steps: string[] = [];
  const operation = (name: string) => async () => {
    steps.push(`${name} load`);
    await tick();
    await tick();
    steps.push(`${name} save`);
    return name;
  };

  const results = await Promise.all([
    runExclusive(operation('a')),
    runExclusive(operation('b')),
    runExclusive(operation('c')),
  ]);

  expect(results).toEqual(['a', 'b', 'c']);
  expect(steps).toEqual(['a load', 'a save', 'b load', 'b save', 'c load', 'c save']);
});

it('does not let a failing operation block the next or change its result', async () => {
  const failing = runExclusive(async () => {
    await tick();
    throw new Error('Item not found');
  });
  const thrown = runExclusive(() => {
    throw new Error('thrown at once');
  });
  const next = runExclusive(async () => 'done');

  await expect(failing).rejects.toThrow('Item not found');
  await expect(thrown).rejects.toThrow('thrown at once');
  await expect(next).resolves.toBe('done');
});
