import { errorMessage } from '../../shared/errorMessage';
import type { Language } from '../../shared/language';
import { formatTemplate } from '../../shared/template';
import type { Item } from '../../store';
import { inventoryTexts } from '../inventory/inventoryTexts';
import type { InventoryScope } from '../inventory/printInventory';

// The printed inventory's code and style sheet load the first time something is printed. A
// failure to load or draw it is said; the page stays as it was.
export function printItems(items: readonly Item[], language: Language, scope: InventoryScope) {
  import('../inventory/printInventory')
    .then((module) => module.printInventory(items, language, scope))
    .catch((failure: unknown) => {
      window.alert(
        formatTemplate(inventoryTexts[language].failed, { message: errorMessage(failure) }),
      );
    });
}
