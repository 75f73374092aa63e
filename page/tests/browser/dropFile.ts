import type { Page } from '@playwright/test';

// Drops a file with the given text as a file manager would: dragged over, then dropped on the
// element at the middle of the window, or on the one a selector names.
export async function dropFile(page: Page, name: string, text: string, selector?: string) {
  await page.evaluate(
    ([fileName, content, target]) => {
      const data = new DataTransfer();
      data.items.add(new File([content], fileName));
      const element =
        target === undefined
          ? document.elementFromPoint(window.innerWidth / 2, window.innerHeight / 2)!
          : document.querySelector(target)!;
      for (const type of ['dragover', 'drop']) {
        element.dispatchEvent(
          new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }),
        );
      }
    },
    [name, text, selector] as const,
  );
}
