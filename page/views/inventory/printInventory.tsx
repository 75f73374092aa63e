import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import type { Language } from '../../shared/language';
import type { Item } from '../../store';
import '../../style/inventory.css';
import { InventoryReport, type InventoryScope } from './InventoryReport';

export type { InventoryScope };

// A cover that cannot be drawn is left out rather than printed as a broken picture.
async function settleCovers(host: HTMLElement): Promise<void> {
  const covers = [...host.querySelectorAll('img')];
  await Promise.all(
    covers.map((cover) =>
      cover.decode().catch(() => {
        cover.hidden = true;
      }),
    ),
  );
}

let removeShown: (() => void) | undefined;

// Draws the report beside the page's root, where the print style sheet shows it alone, hands it
// to the engine's printing and takes it away once printing is over, a cancel included.
export async function printInventory(
  items: readonly Item[],
  language: Language,
  scope: InventoryScope,
): Promise<void> {
  removeShown?.();
  const host = document.createElement('div');
  host.className = 'inventory-print-host';
  document.body.append(host);
  const root = createRoot(host);
  const remove = () => {
    window.removeEventListener('afterprint', remove);
    root.unmount();
    host.remove();
    removeShown = undefined;
  };
  removeShown = remove;
  try {
    flushSync(() =>
      root.render(
        <InventoryReport items={items} language={language} scope={scope} now={Date.now()} />,
      ),
    );
    await settleCovers(host);
  } catch (failure) {
    remove();
    throw failure;
  }
  window.addEventListener('afterprint', remove);
  window.print();
}
